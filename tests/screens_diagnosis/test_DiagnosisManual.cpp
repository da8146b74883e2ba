// The manual diagnosis screen on the control's window, with recording help and technical-information
// services and a document reader that hands out a test's texts and pictures: the three entry kinds and
// what each passes to the look-up, the missing-entry and unknown-code messages, the help document's text
// assembly and picture paging, its refusal of a path leaving the document folder or an undecipherable
// file, the fault table with its help flag, and the runtime road's look-up on the demo reference data,
// which binds what was typed.
#include "screens/diagnosis/diagnosismanual/Frame_DiagnosisManual.h"

#include "common/FormularioPrincipalGrabador.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/TestSupport.h"
#include "communication/RuntimePrueba.h"
#include "communication/SeleccionPrueba.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/OpcionError.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "platform/widgets/Image32.h"
#include "techinfo/data/TipoErrorSistema.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

QString msgManual(const char* clave)
{
    return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave));
}

// Encodes a picture of one plain colour as PNG bytes in memory, the form in which a reader hands
// out its pictures. The size matters to the tests, which check the framed width.
QByteArray png(int w, int h, Qt::GlobalColor c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

// The texts and pictures a test gives the document; loads whatever it is handed unless told not to.
class LectorPrueba : public ILectorDocumentoAyuda {
public:
    LectorPrueba(QStringList t, std::vector<QByteArray> i) : textos_(std::move(t)), imagenes_(std::move(i)) {}
    bool cargar(const QByteArray& documento) override
    {
        // Kept so a test can tell whether the screen got as far as handing over a document: still
        // empty means no content ever arrived.
        cargado = documento;
        return true;
    }
    QStringList textos() const override { return textos_; }
    std::vector<QByteArray> imagenes() const override { return imagenes_; }
    QByteArray cargado;

private:
    QStringList textos_;
    std::vector<QByteArray> imagenes_;
};

// Only the component gets a label and no fault type is set, so the description in the table is the
// component's text alone. The code goes in as the component type with kind 1.
TErrorDiagnosisPtr errorManual(const QString& codigo, const QString& componente)
{
    auto e = std::make_shared<TErrorDiagnosis>();
    auto c = std::make_shared<TOpcionError>(8401);
    c->agregarEtiqueta(componente);
    e->setComponente(c);
    e->setNTipoDeComponente(1);
    e->setTipoDeComponente(codigo);
    return e;
}

class DiagnosisManual : public ::testing::Test {
protected:
    // The help and technical-information recorders are installed before the window creates the
    // screen. The screen is then pointed at a temporary folder with one document, and the recorder
    // of the main form comes last. A failed ASSERT here keeps the test body from running with a
    // null frame.
    void SetUp() override
    {
        registrarFrame_DiagnosisManual();
        sesion = std::make_unique<SesionRuntime>();
        seleccion = std::make_unique<SeleccionPrueba>();
        establecerGestionAyuda(ayuda);
        establecerInformacionTecnicaErrores(info);
        form = std::make_unique<TAXKorvex_Truck>();
        form->resize(1024, 720);
        v = TVentanaPrincipal::de(form.get());
        v->crearFrame(QStringLiteral("TFrame_DiagnosisManual"));
        frame = v->frameComo<TFrame_DiagnosisManual>(fDiagnosisManual);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(carpeta.isValid());
        // The trailing slash belongs to the value, as the installation folder is given as a prefix
        // for paths.
        frame->carpetaInstalacion = carpeta.path() + "/";
        QDir(carpeta.path()).mkpath("DfilesB");
        QFile f(carpeta.path() + "/DfilesB/DM-8750.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content only has to be there and not be empty: LectorPrueba ignores it and returns
        // its own texts and pictures.
        f.write("<CT/>");
        f.close();
        // Reads the file as it is, with no deciphering. A file that cannot be opened gives
        // nullopt, the same result a failed deciphering gives.
        frame->descifrador = [](const QString& ruta) -> std::optional<QByteArray> {
            QFile d(ruta);
            if (!d.open(QIODevice::ReadOnly))
                return std::nullopt;
            return d.readAll();
        };
        // The list offered for entry kind 2. The first entry's identifier, 2, is what that kind's
        // look-up is expected to carry.
        frame->fuenteTiposError = [] {
            auto l = std::make_shared<TLista>();
            l->setElemento(std::make_shared<TTipoErrorSistema>(2, QStringLiteral("SID")));
            l->setElemento(std::make_shared<TTipoErrorSistema>(6, QStringLiteral("FMI")));
            return l;
        };
        establecerFormularioPrincipal(formulario);
        camino(true);
    }
    // The form is destroyed while the help and information services are still installed; only then
    // are these cleared, followed by the selection and the session.
    void TearDown() override
    {
        establecerFormularioPrincipal(nullptr);
        form.reset();
        establecerGestionAyuda(nullptr);
        establecerInformacionTecnicaErrores(nullptr);
        seleccion.reset();
        sesion.reset();
    }
    // Replaces the selected system and den together, with different identifiers per road. A screen
    // already loaded keeps working from what it was given, so a test that changes road calls
    // cargar() afterwards.
    void camino(bool clasico)
    {
        auto s = std::make_shared<TSistema>(clasico ? 3003 : 3301, QStringLiteral("ABS"));
        s->setConexionVieja(clasico);
        seleccion->seleccionarSistema(s);
        den = std::make_shared<TDenominacionComercial>(clasico ? 50003 : 50301, QStringLiteral("ABS"));
        den->setSistema(s);
    }
    // Loads the screen for entry kind tipo: 1 takes a code, 3 a code and an FMI, 2 also a fault
    // type. The frame takes ownership of lector, so a caller may look at it afterwards but must
    // not delete it or share it between calls. Without one, a single text and no pictures are
    // used.
    void cargar(int32_t tipo, LectorPrueba* lector = nullptr)
    {
        den->setDiagnosisManual(tipo);
        frame->setLectorDocumento(std::unique_ptr<ILectorDocumentoAyuda>(
            lector ? lector : new LectorPrueba({"Pulse el interruptor."}, {})));
        ASSERT_EQ(frame->cargarFrame(10101, den), 1);
    }
    // Types both fields and presses search. The information service's record is cleared just
    // before, so busquedas() holds this search alone; the messages are not cleared, and a test
    // that counts them calls olvidar() first.
    void teclear(const char* codigo, const char* fmi = "")
    {
        frame->findChild<QLineEdit*>("Edit_CodDiagManual")->setText(codigo);
        frame->findChild<QLineEdit*>("Edit_CodFMI")->setText(fmi);
        info->llamadas.clear();
        frame->RoundButton_BuscadorClick();
    }
    // Keeps only the information messages, so other calls the screen makes on the main form do not
    // disturb the comparison.
    QStringList mensajes() const
    {
        QStringList r;
        for (const QString& l : formulario->llamadas())
            if (l.startsWith("mostrarMensajeInformacion"))
                r << l;
        return r;
    }
    // Keeps only the fault look-ups; the same recorder also notes document and symptom requests.
    QStringList busquedas() const
    {
        QStringList r;
        for (const QString& l : info->llamadas)
            if (l.startsWith("obtenerErroresDiagnosis"))
                r << l;
        return r;
    }
    QTemporaryDir carpeta;
    std::unique_ptr<SesionRuntime> sesion;
    std::unique_ptr<SeleccionPrueba> seleccion;
    std::shared_ptr<GestionAyudaGrabador> ayuda = std::make_shared<GestionAyudaGrabador>();
    std::shared_ptr<InformacionTecnicaErroresGrabador> info = std::make_shared<InformacionTecnicaErroresGrabador>();
    std::shared_ptr<FormularioPrincipalGrabador> formulario = std::make_shared<FormularioPrincipalGrabador>();
    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
    TFrame_DiagnosisManual* frame = nullptr;
    TDenominacionComercialPtr den;
};

} // namespace

TEST(DiagnosisManualTextos, ASingleBlankIsAParagraphBreak)
{
    // One blank entry gives two line breaks, and two in a row give three, not four. The next check
    // shows that an entry of two blanks is ordinary text and that markup passes through unchanged.
    EXPECT_EQ(TFrame_DiagnosisManual::ensamblarTextos({"word", " ", " ", "word2"}), "word\r\n\r\n\r\nword2");
    EXPECT_EQ(TFrame_DiagnosisManual::ensamblarTextos({" ", "a", "  ", "{\\b b}"}), "\r\n\r\na  {\\b b}");
    // The frame adds 5 to the width and 6 to the height, 10 x 8 becoming 15 x 14. From the corner
    // inwards the colour darkens: 0x99 less 0x20 is 0x79, less 0x40 is 0x59, then black.
    const QImage marco = TFrame_DiagnosisManual::enmarcarImagen(QImage(10, 8, QImage::Format_RGB32), 0x999999);
    EXPECT_EQ(marco.size(), QSize(15, 14));
    EXPECT_EQ(marco.pixel(0, 0), qRgb(0x79, 0x79, 0x79));
    EXPECT_EQ(marco.pixel(1, 1), qRgb(0x59, 0x59, 0x59));
    EXPECT_EQ(marco.pixel(2, 2), qRgb(0, 0, 0));
}

TEST_F(DiagnosisManual, EntryKindsPassWhatTheLookUpNeedsAndAMissingPartIsNeverLookedUp)
{
    // An empty list, not a null one: each look-up that does run finds nothing and ends in the
    // incorrect-code message, which tells it apart from an entry that was never looked up.
    info->errores = std::make_shared<TLista>();
    // Kind 1 trims " 12 " and ignores the typed FMI. Kind 3 requires the FMI and trims it as well.
    // Kind 2 adds the chosen fault type, 2, where the others pass -1. A code made only of blanks
    // counts as missing. The first argument, 50003, is the classic denomination set by
    // camino(true).
    struct Caso {
        int32_t tipo;
        const char* codigo;
        const char* fmi;
        const char* busqueda; // empty: no look-up, the missing-entry message
    } casos[] = {
        {1, " 12 ", "4", "obtenerErroresDiagnosis(50003, 12, , -1)"},
        {3, "12", "", ""},
        {3, "12", " 4 ", "obtenerErroresDiagnosis(50003, 12, 4, -1)"},
        {2, "12", "4", "obtenerErroresDiagnosis(50003, 12, 4, 2)"},
        {1, "   ", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " '" << c.codigo << "' '" << c.fmi << "'");
        cargar(c.tipo);
        // The fault-type list belongs to kind 2 only, and the FMI field is hidden for kind 1 only.
        EXPECT_EQ(frame->findChild<QComboBox*>("ComboBox_NTipoComponente")->isHidden(), c.tipo != 2);
        EXPECT_EQ(frame->findChild<QLineEdit*>("Edit_CodFMI")->isHidden(), c.tipo == 1);
        // Forgets whatever loading the screen recorded, so the message compared below can only
        // come from the search.
        formulario->olvidar();
        teclear(c.codigo, c.fmi);
        if (*c.busqueda) {
            EXPECT_EQ(busquedas(), QStringList{c.busqueda});
            EXPECT_EQ(mensajes(), QStringList{"mostrarMensajeInformacion(" +
                                              msgManual("Mensaje_ErrorIncorrecto") + ",false,false)"});
        } else {
            EXPECT_TRUE(busquedas().isEmpty());
            EXPECT_EQ(mensajes(), QStringList{"mostrarMensajeInformacion(" +
                                              msgManual("Mensaje_FaltanDatos") + ",false,false)"});
        }
    }
}

TEST_F(DiagnosisManual, OnePictureHidesPagingThreePicturesPageFromOneToThreeAndABrokenOneIsSkipped)
{
    auto documento = std::make_shared<TDocumento>();
    documento->setRuta("DM-8750.xml");
    // The information recorder hands this document out, and its path names the file SetUp wrote in
    // DfilesB.
    info->documento = documento;
    cargar(1, new LectorPrueba({"Uno"}, {png(40, 30, Qt::red)}));
    ASSERT_TRUE(frame->tieneDocumento());
    EXPECT_TRUE(frame->findChild<QWidget*>("Panel_BotoneraImagen")->isHidden());
    EXPECT_TRUE(frame->findChild<QLabel*>("Label_NumImagenes")->isHidden());

    // Four pictures go in and the second cannot be decoded; it is dropped before counting, so the
    // pages run from 1 to 3 without a gap.
    cargar(1, new LectorPrueba({"word", " ", " ", "word2"},
                               {png(40, 30, Qt::red), QByteArray("not a picture"), png(30, 40, Qt::green),
                                png(50, 20, Qt::blue)}));
    ASSERT_EQ(frame->numeroImagenes(), 3);
    auto* prev = frame->findChild<TImageButton*>("RoundButton_Prev");
    auto* next = frame->findChild<TImageButton*>("RoundButton_Next");
    auto* contador = frame->findChild<QLabel*>("Label_NumImagenes");
    // The three line breaks made from the two blanks come back as "\n", the form in which
    // QTextEdit returns its plain text.
    EXPECT_EQ(frame->findChild<QTextEdit*>("RxRichEdit_ContenedorTexto")->toPlainText(), "word\n\n\nword2");
    EXPECT_EQ(contador->text(), "1/3");
    EXPECT_FALSE(prev->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // The picture shown already has its frame: 40 wide plus 5.
    EXPECT_EQ(frame->findChild<platform::TImage32*>("Image32_Imagen")->Bitmap().Width(), 45);
    frame->RoundButton_NextClick();
    EXPECT_EQ(contador->text(), "2/3");
    EXPECT_TRUE(prev->isEnabled());
    frame->RoundButton_NextClick();
    EXPECT_EQ(contador->text(), "3/3");
    // Next goes off on the last page as Previous does on the first, so paging stops at both ends
    // and does not wrap round.
    EXPECT_FALSE(next->isEnabled());
    frame->RoundButton_PrevClick();
    frame->RoundButton_PrevClick();
    EXPECT_EQ(contador->text(), "1/3");
    EXPECT_FALSE(prev->isEnabled());

    // Texts that hold markup stay text.
    cargar(1, new LectorPrueba({"Pulse el interruptor <b>dos</b> segundos & cuente los destellos {\\b 12}.", " ",
                                "El código de dos cifras es el de la lista." + QString(200, QLatin1Char('.'))},
                               {png(320, 200, Qt::darkCyan), png(200, 320, Qt::darkYellow)}));
    // Neither the HTML tags nor the RTF-like braces are interpreted: the text box returns them
    // character by character.
    EXPECT_TRUE(frame->findChild<QTextEdit*>("RxRichEdit_ContenedorTexto")->toPlainText().startsWith(
        "Pulse el interruptor <b>dos</b> segundos & cuente los destellos {\\b 12}.\n\n"));
}

TEST_F(DiagnosisManual, APathLeavingTheFolderOrAnUndecipherableFileShowsNoDocument)
{
    auto documento = std::make_shared<TDocumento>();
    info->documento = documento;
    // The first path leads back to the file that does exist, so its refusal comes from leaving the
    // folder and not from a missing file. The second is absolute. The third stays inside the
    // folder but names no file, so the reading function returns nullopt.
    for (const char* ruta : {"../DfilesB/DM-8750.xml", "/etc/passwd", "DM-falta.xml"}) {
        SCOPED_TRACE(ruta);
        documento->setRuta(ruta);
        // The plain pointer is kept to inspect the reader after the frame has taken it over; it is
        // used only before the next cargar() replaces it.
        auto* lector = new LectorPrueba({"x"}, {});
        cargar(1, lector);
        EXPECT_FALSE(frame->tieneDocumento());
        EXPECT_TRUE(lector->cargado.isEmpty());
    }
    documento->setRuta("DM-8750.xml");
    // The path is a good one again, so only the failed deciphering can keep the document from
    // showing.
    frame->descifrador = [](const QString&) { return std::optional<QByteArray>(); };
    cargar(1);
    EXPECT_FALSE(frame->tieneDocumento());
    EXPECT_TRUE(frame->findChild<QTextEdit*>("RxRichEdit_ContenedorTexto")->isHidden());
}

TEST_F(DiagnosisManual, AFoundFaultWithoutHelpKeepsContinueDisabledAndOneWithHelpEnablesIt)
{
    info->errores = std::make_shared<TLista>();
    info->errores->setElemento(errorManual("1001", "Sensor <DI> & {\\b x}"));
    info->errores->setElemento(errorManual("1002", "Sensor DD"));
    // Only the second fault has help, so Continue has to follow the selected row.
    ayuda->codigosConAyuda = QStringList{"1002"};
    cargar(3);
    teclear("12", "4");
    ASSERT_EQ(busquedas(), QStringList{"obtenerErroresDiagnosis(50003, 12, 4, -1)"});
    EXPECT_EQ(frame->codigoDM(), "12 FMI 4");
    EXPECT_FALSE(frame->findChild<QWidget*>("Panel_Errores")->isHidden());
    // The first row is already selected after the search and has no help, hence Continue off and
    // row index 0.
    EXPECT_FALSE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_EQ(frame->valorFilaActual(), std::optional<int32_t>(0));
    auto* grid = frame->findChild<errores::TListGridErrores*>("ListGridErrores_Errores");
    // getObjeto() counts rows from 1 while setItemIndex() and valorFilaActual() count from 0. The
    // markup in the name stays as typed, after a leading blank.
    EXPECT_EQ(grid->getObjeto(1)->textos, (QStringList{"1001", " Sensor <DI> & {\\b x}", "0"}));
    grid->setItemIndex(1);
    // Setting the index is followed by calling the click handler by hand, since that is where the
    // help for the row is worked out.
    frame->ListGridErrores_ErroresClick();
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));
    EXPECT_EQ(frame->valorFilaActual(), std::optional<int32_t>(1));

    EXPECT_EQ(frame->tipoAyudaError(), 1);

    // A fault with a symptom: help and symptoms (3), and the symptom steps are read for the model.
    info->idSintomatologia = 5701;
    // The same row is clicked again so that the symptom identifier just set is picked up; the help
    // type goes from 1 to 3.
    frame->ListGridErrores_ErroresClick();
    EXPECT_EQ(frame->tipoAyudaError(), 3);
    EXPECT_TRUE(frame->tieneSintomatologia());
    info->llamadas.clear();
    frame->SintomatologiaTroubleShooting(1);
    // 5701 is the symptom set above and 10101 the model that cargar() gave to cargarFrame().
    EXPECT_EQ(info->llamadas, QStringList{"obtenerPasosSintomatologia(5701, 10101, true)"});

    frame->liberarFrame();
    EXPECT_TRUE(frame->findChild<QWidget*>("Panel_Errores")->isHidden());
    EXPECT_EQ(frame->mostrado, 0) << "Back leaves the screen";
}

TEST_F(DiagnosisManual, TheRuntimeLookUpBindsWhatWasTypedAndFindsTheDemoCode)
{
    // Nothing below names this object; it is held so that it exists during the look-ups, and it is
    // released before TearDown runs.
    auto facade = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
    camino(false);
    // camino() made a new denomination, so the screen is loaded again to work on the runtime road.
    cargar(1);
    // The quotes are part of the value compared. Bound as typed, the text matches no code and
    // gives the incorrect-code message; pasted into the query, the condition would hold for every
    // row and fill the table.
    teclear("1' OR '1'='1");
    EXPECT_EQ(mensajes(), QStringList{"mostrarMensajeInformacion(" + msgManual("Mensaje_ErrorIncorrecto") +
                                      ",false,false)"});
    EXPECT_TRUE(frame->findChild<QWidget*>("Panel_Errores")->isHidden());
    EXPECT_TRUE(busquedas().isEmpty()) << "the runtime road reads the engine's reference data";

    // Without this the message of the first search would still be recorded and the next check
    // would fail.
    formulario->olvidar();
    teclear("P0110");
    EXPECT_TRUE(mensajes().isEmpty());
    auto* grid = frame->findChild<errores::TListGridErrores*>("ListGridErrores_Errores");
    ASSERT_EQ(grid->countObjetos(), 1);
    // The code typed as "P0110" is found in the reference data and listed as "110".
    EXPECT_EQ(grid->getObjeto(1)->textos.value(0), "110");

}

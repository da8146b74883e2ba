// The whole runtime-road content of the demo installation, walked in both demo languages: every action of
// the two runtime systems resolves to its steps, every step to its texts, measurements and collections,
// every area of the system displays to its measurement or action, every fault to its texts; nothing that
// the data defines comes back empty.
#include "TextoDataCom.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "engine/queries/Unit_InfoAdicionalDataComDao.h"
#include "engine/queries/Unit_JuegoDatosDataComDao.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "engine/queries/Unit_SystemDisplayDataComDAO.h"
#include "engine/queries/Unit_VarianteDataComDAO.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"

#include "common/InstalacionPrueba.h"
#include "common/ServiciosInfoTecnicaGrabadores.h"
#include "common/SingletonsPrueba.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace korvex;
using namespace korvex::test;

namespace {

using PRecorridoDataComDemo = TPasoDataComDAO;

// Group actions (treatments 6, 7, 9, 10, 11) and the two measurement containers have no steps.
bool sinPasos(int32_t accion, int32_t tratamiento)
{
    // Treatment 8 is the gap in the range: with an ordinary action it returns false, so steps are
    // demanded, while 7 or 9 returns true. Actions 1308 and 1595 count as stepless whatever their
    // treatment.
    return accion == 1308 || accion == 1595 || (tratamiento >= 6 && tratamiento != 8);
}

// Reaches the demo database by two routes: the singletons that the DAOs work through, and a
// separate read-only SQLite connection for plain SQL. The tests take their lists of rows, and some
// expected counts, from the second route and compare them with what the DAOs build, so a row that
// a DAO loses is still present in the expectation.
class RecorridoDataComDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString& demo = InstalacionDemo::ruta();
        singletons.encriptacion(TEncriptacion::crear(demo));
        modulo.crear_ConexionBD(demo, QStringLiteral("x1Korvex1"));
        singletons.moduloBD(&modulo);
        // The lambda reads idioma each time it is called, so a test changes language by plain
        // assignment. It captures this and must not outlive the fixture, hence the cleanup
        // registered next.
        TEntornoCatalogo::usarSistema([this] { return idioma; });
        singletons.alFinal([] { TEntornoCatalogo::usarSistema(); });
        establecerAccionDAO(std::make_shared<TAccionDAO>(10));
        singletons.alFinal([] { establecerAccionDAO(nullptr); });
        // The recorder is kept in a member as well, so that the first test can read back which
        // documents the steps asked for.
        PRecorridoDataComDemo::setLectorDocumentos(documentos);
        singletons.alFinal([] { PRecorridoDataComDemo::setLectorDocumentos(nullptr); });
        // A fresh name for each test: addDatabase() with a name already in use would replace that
        // other connection.
        conexion = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        // The file name is appended without a separator, so ruta() must already end where a file
        // name can follow.
        db.setDatabaseName(demo + QStringLiteral("x1Korvex1"));
        // Connection options count only at opening, so they must be set before open(). Read-only
        // keeps the helper queries from changing the demo file that the tests share.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A fatal failure here makes googletest skip the test body, but TearDown still runs.
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        // The handle is a temporary that is gone by the end of this statement. Qt wants no handle
        // or query left on a connection when removeDatabase() is called, so don't keep it in a
        // local variable here.
        QSqlDatabase::database(conexion, false).close();
        QSqlDatabase::removeDatabase(conexion);
    }

    // The integer columns of the rows of a plain statement on the demo file (no enciphered column).
    std::vector<QList<int32_t>> filas(const QString& sql) const
    {
        // The false argument returns the connection as it is, without trying to open it again.
        QSqlQuery q(QSqlDatabase::database(conexion, false));
        // A failed statement is reported with its SQL but doesn't stop the test: next() then
        // returns false and the result is an empty list, so callers may see further failures that
        // follow from this one.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        std::vector<QList<int32_t>> r;
        while (q.next()) {
            QList<int32_t> f;
            // toInt() turns NULL and text that is not a number into 0, so such a column can't be
            // told from a real 0.
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toInt();
            r.push_back(f);
        }
        return r;
    }

    // Declared before singletons, which receives its address: members are destroyed in reverse
    // order, so the module outlives the object that points to it.
    TDataModule_BD modulo;
    SingletonsPrueba singletons;
    std::shared_ptr<DocumentoDAOGrabador> documentos = std::make_shared<DocumentoDAOGrabador>();
    QString conexion;
    // The current language, read through the lambda set in SetUp; the tests walk 1 and 3.
    int32_t idioma = 1;
};

// A failed ASSERT leaves only this helper, not the calling test, so the caller's loop goes on to
// the next measurement and one run can report several broken ones.
void comprobarMedida(const TMedidaDataComPtr& m)
{
    ASSERT_TRUE(m);
    // Comes after the null check because the trace text is built from the measurement itself.
    SCOPED_TRACE(texto(m).toStdString());
    ASSERT_TRUE(m->getEtiquetaDesarrollo());
    EXPECT_FALSE(m->getNombre().isEmpty());
    EXPECT_FALSE(m->getEtiquetaDesarrollo()->getTexto().isEmpty());
    ASSERT_TRUE(m->getUnidad());
    // A unit object is required even for a measurement without unit; id 0 marks that case, and
    // only then may the name be empty.
    if (m->getUnidad()->getId() != 0) {
        EXPECT_FALSE(m->getUnidad()->getNombre().isEmpty());
    }
    // A state measurement must bring at least one state, each with text. The list is not examined
    // for other measurements, where it may be absent.
    if (m->getEsEstado()) {
        ASSERT_TRUE(m->getEstados());
        EXPECT_GT(m->getEstados()->numElementos(), 0);
        for (int32_t i = 0; i < m->getEstados()->numElementos(); ++i)
            EXPECT_FALSE(m->getEstados()->getElemento<TEstadoDataCom>(i)->getTextoEstado().isEmpty());
    }
    if (m->getTieneExcepciones()) {
        ASSERT_TRUE(m->getExcepciones());
        EXPECT_GT(m->getExcepciones()->numElementos(), 0);
    }
}

} // namespace

// Plain SQL says which actions and steps exist, and the step reader must then deliver each of them
// in full. The nested traces put language, system, action and step code into a failure message.
TEST_F(RecorridoDataComDemo, EveryActionToItsStepsAndEveryStepToItsContents)
{
    // Column order matters below: a[0] is the system, a[1] the action, a[2] the treatment given to
    // sinPasos, and a[3] the key of the TDB14 row, by which the steps are looked up.
    const auto acciones =
        filas(QStringLiteral("SELECT TDB14.FLD02, TDB14.FLD03, TDB01.FLD05, TDB14.FLD01 FROM TDB14 INNER "
                             "JOIN TDB01 ON TDB01.FLD01 = "
                             "TDB14.FLD03 WHERE TDB14.FLD02 IN (2301, 2302) ORDER BY TDB14.FLD01"));
    // Without this floor an empty result would let the loops pass without checking anything.
    EXPECT_GE(acciones.size(), size_t(20));
    std::set<int32_t> representaciones;
    int32_t pasos = 0;
    for (int32_t lang : {1, 3}) {
        idioma = lang;
        SCOPED_TRACE(lang);
        for (const auto& a : acciones) {
            const int32_t ref = a[0], accion = a[1];
            SCOPED_TRACE(QStringLiteral("system %1 action %2").arg(ref).arg(accion).toStdString());
            // c[0] is the step code handed to getPaso, c[1] the representation that the step
            // object must report.
            const auto codigos =
                filas(QStringLiteral("SELECT FLD05, FLD06 FROM TDB157 WHERE FLD02 = %1").arg(a[3]));
            // Stepless actions are checked from the other side: a step row for one of them is a
            // failure, so sinPasos and the data have to agree in both directions.
            if (sinPasos(accion, a[2])) {
                EXPECT_TRUE(codigos.empty());
                continue;
            }
            EXPECT_FALSE(codigos.empty());
            for (const auto& c : codigos) {
                SCOPED_TRACE(c[0]);
                const TPasoPtr p = PRecorridoDataComDemo::getPaso(ref, accion, c[0]);
                ASSERT_TRUE(p);
                // Counts visits, not distinct steps: both languages walk the same rows, so 36
                // steps give 72.
                ++pasos;
                representaciones.insert(p->getIdRepresentacion());
                EXPECT_EQ(p->getIdRepresentacion(), c[1]);
                const auto& e = p->getEtiquetaDesarrollo();
                ASSERT_TRUE(e);
                EXPECT_FALSE(e->getTexto().isEmpty());
                // The texts are split out of stored data while the number is held separately; a
                // button without text, or a text too many, shows up as a difference between the
                // two.
                EXPECT_EQ(e->getTextoBotones().size(), e->getNumeroBotones());
                EXPECT_FALSE(e->getTextoEtiquetas().isEmpty());
                EXPECT_EQ(e->getTextosMenu().size(), e->getNumeroOpcMenu());
                if (e->getCabecera()) {
                    EXPECT_FALSE(e->getTextoCabecera().isEmpty());
                }
                ASSERT_TRUE(p->getMedidasPaso());
                // Counts the step's measurement rows without joining any text, so a measurement
                // that the reader leaves out, in one language for instance, makes its list shorter
                // than this one.
                const auto definidas = filas(
                    QStringLiteral(
                        "SELECT TDB158.FLD01 FROM TDB158 INNER JOIN TDB157 ON TDB158.FLD03 = TDB157.FLD01 "
                        "WHERE TDB157.FLD02 = %1 AND TDB157.FLD05 = %2")
                        .arg(a[3])
                        .arg(c[0]));
                EXPECT_EQ(size_t(p->getMedidasPaso()->numElementos()), definidas.size());
                for (int32_t i = 0; i < p->getMedidasPaso()->numElementos(); ++i) {
                    const auto m = p->getMedidasPaso()->getElemento<TMedidaDataCom>(i);
                    comprobarMedida(m);
                    // Only these two representations are required to have reference ranges; for
                    // others the list isn't looked at.
                    if (m->getRepresentacionIVirtualPaso() == 1 || m->getRepresentacionIVirtualPaso() == 2) {
                        ASSERT_TRUE(m->getRangosReferencia());
                        EXPECT_GT(m->getRangosReferencia()->numElementos(), 0);
                    }
                }
                ASSERT_TRUE(p->getColeccionesPaso());
                for (int32_t i = 0; i < p->getColeccionesPaso()->numElementos(); ++i) {
                    const auto col = p->getColeccionesPaso()->getElemento<TColeccion>(i);
                    EXPECT_FALSE(col->getNombre().isEmpty());
                    // The same elements are fetched by three routes that must agree: the list by
                    // collection id, the single value by id and element code, and, after the loop,
                    // the list by collection code and all the element codes gathered on the way.
                    const TListaPtr el = PRecorridoDataComDemo::getElementosColeccion(col->getId());
                    ASSERT_TRUE(el);
                    EXPECT_GT(el->numElementos(), 0);
                    QStringList codigosEl;
                    for (int32_t k = 0; k < el->numElementos(); ++k) {
                        const auto x = el->getElemento<TElementoColeccion>(k);
                        EXPECT_FALSE(x->getNombre().isEmpty());
                        EXPECT_EQ(PRecorridoDataComDemo::getValorColeccion(col->getId(), x->getCodigo()), x->getNombre());
                        codigosEl << x->getCodigo();
                    }
                    EXPECT_EQ(elementos(PRecorridoDataComDemo::getElementosColecciones(col->getCodigo(), codigosEl)),
                              elementos(el));
                }
                // Representation 13 additionally needs two collections, both with elements, a
                // table title and its own list of table measurements.
                if (c[1] == 13) {
                    ASSERT_TRUE(p->getColeccionIndependiente());
                    ASSERT_TRUE(p->getColeccionDependiente());
                    EXPECT_GT(p->getColeccionIndependiente()->getElementosColeccion()->numElementos(), 0);
                    EXPECT_GT(p->getColeccionDependiente()->getElementosColeccion()->numElementos(), 0);
                    EXPECT_FALSE(p->getTituloTabla().isEmpty());
                    ASSERT_TRUE(p->getMedidasPasoTabla());
                    EXPECT_GT(p->getMedidasPasoTabla()->numElementos(), 0);
                }
            }
        }
    }
    // Steps of every representation a step can have.
    EXPECT_EQ(representaciones,
              (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18, 19, 20, 21, 22, 24, 26}));
    // Exactly two calls for the two language passes: a further document read, or a call saved by
    // caching between languages, would fail here.
    EXPECT_EQ(documentos->llamadas,
              (QStringList{"getComunicadoTecnicoById(1)", "getComunicadoTecnicoById(1)"}));
    // Guards against a walk that skips most of the data; since each step is visited twice, at
    // least 36 steps are needed.
    EXPECT_GT(pasos, 70);
}

TEST_F(RecorridoDataComDemo, MeasurementsOfEveryActionAndTheSystemDisplays)
{
    for (int32_t lang : {1, 3}) {
        idioma = lang;
        SCOPED_TRACE(lang);
        // DISTINCT matters because the join yields one row for each TDB141 entry, which would
        // repeat an action that has several.
        for (const auto& a :
             filas(QStringLiteral("SELECT DISTINCT TDB14.FLD02, TDB14.FLD03 FROM TDB14 INNER JOIN TDB141 "
                                  "ON TDB141.FLD02 = TDB14.FLD01 WHERE TDB14.FLD02 IN (2301, 2302)"))) {
            SCOPED_TRACE(QStringLiteral("system %1 action %2").arg(a[0]).arg(a[1]).toStdString());
            const TListaPtr m = TMedidaDataComDAO::getMedidasAccion(a[0], a[1], false, {});
            const TListaPtr ecu = TMedidaDataComDAO::getDatosECU(a[0], a[1], false, {});
            ASSERT_TRUE(m);
            ASSERT_TRUE(ecu);
            // The ECU data of an action may hold more than its measurements but not fewer; both
            // lists are then checked element by element.
            EXPECT_GE(ecu->numElementos(), m->numElementos());
            for (int32_t i = 0; i < m->numElementos(); ++i)
                comprobarMedida(m->getElemento<TMedidaDataCom>(i));
            for (int32_t i = 0; i < ecu->numElementos(); ++i)
                comprobarMedida(ecu->getElemento<TMedidaDataCom>(i));
            if (!ecu->vacia()) {
                EXPECT_TRUE(TMedidaDataComDAO::getMagnitudesMedidas(ecu));
            }
        }
        // System, action and parent: 2301 is walked with 0, meaning no parent, and 2302 with 2301,
        // the parent that getReferenciaSistemaPadre reports for it.
        for (const auto& [ref, accion, padre] : {std::tuple{2301, 218, 0}, std::tuple{2302, 218, 2301}}) {
            const TSystemDisplayPtr d = TSystemDisplayDataComDAO::getSystemDisplay(ref, accion, padre);
            ASSERT_TRUE(d);
            ASSERT_GT(d->getPaginasSystemDisplay()->numElementos(), 0);
            for (int32_t i = 0; i < d->getPaginasSystemDisplay()->numElementos(); ++i) {
                const auto pagina = d->getPaginasSystemDisplay()->getElemento<TPaginaSystemDisplay>(i);
                EXPECT_FALSE(pagina->getRuta().isEmpty());
                ASSERT_TRUE(pagina->getAreas());
                EXPECT_GT(pagina->getAreas()->numElementos(), 0);
                for (int32_t j = 0; j < pagina->getAreas()->numElementos(); ++j) {
                    const auto area = pagina->getAreas()->getElemento<TAreaSystemDisplayDataCom>(j);
                    SCOPED_TRACE(area->getId());
                    // The measurement id decides what an area shows: 0 calls for a named action,
                    // any other value for a complete measurement.
                    if (area->getIdMedida() == 0) {
                        ASSERT_TRUE(area->getAccionArea());
                        EXPECT_FALSE(area->getAccionArea()->getNombre().isEmpty());
                    } else {
                        comprobarMedida(area->getMedidaArea());
                    }
                }
            }
        }
    }
}

// Mixes fixed lookups, whose ids belong to the demo data and must change with it, with a walk over
// all the faults of the two systems.
TEST_F(RecorridoDataComDemo, VariantsFaultsAdditionalInformationAndDataSets)
{
    for (int32_t lang : {1, 3}) {
        idioma = lang;
        SCOPED_TRACE(lang);
        for (int32_t ref : {2301, 2302}) {
            const TListaPtr v = TVarianteDataComDAO::getVariantesByRefSistema(ref);
            ASSERT_TRUE(v);
            EXPECT_GT(v->numElementos(), 1);
            for (int32_t i = 0; i < v->numElementos(); ++i)
                EXPECT_FALSE(v->getElemento<TVarianteDataCom>(i)->getNombre().isEmpty());
            EXPECT_NE(TVarianteDataComDAO::getVarianteBase(ref), nullptr);
            EXPECT_FALSE(TPasoDataComDAO::getNombreDllBySistema(ref).isEmpty());
        }
        // Only the first 13 characters are compared, which end at the third field, so the name and
        // the rest may vary. That field stays 0 although 0x12C is 300: this lookup does not fill
        // in the numeric code value.
        EXPECT_EQ(texto(TVarianteDataComDAO::getVarianteByRangoSistema("SW-0350", 2, 2301)).left(13),
                  "403 '0x12C' 0");
        EXPECT_EQ(TVarianteDataComDAO::getVarianteByRangoSistema("150", 2, 2301)->getId(), 401);
        EXPECT_EQ(TVarianteDataComDAO::getVarianteByRangoSistema("P", 3, 2301)->getId(), 407);
        EXPECT_EQ(TVarianteDataComDAO::getVarianteByValorSistema("FW-A2", 1, 2301)->getId(), 404);
        EXPECT_EQ(TVarianteDataComDAO::getVarianteByValorDenComercial("EBS-11", 2, 50302)->getId(), 412);
        EXPECT_EQ(PRecorridoDataComDemo::getReferenciaSistemaPadre(2302), 2301);
        EXPECT_EQ(PRecorridoDataComDemo::getReferenciaSistemaPadreMedidas(2302), 2301);

        for (const auto& f :
             filas(QStringLiteral("SELECT TDB28.FLD03, TDB117.FLD08, TDB117.FLD01 FROM TDB117 "
                                  "INNER JOIN TDB28 ON TDB28.FLD01 = TDB117.FLD02 "
                                  "WHERE TDB28.FLD03 IN (2301, 2302)"))) {
            SCOPED_TRACE(f[2]);
            // The fault's code, read through the text reader of its own kind.
            QSqlQuery q(QSqlDatabase::database(conexion, false));
            // FLD03 is enciphered text, which filas would reduce to an integer, so it is read on
            // its own by the row key and deciphered afterwards.
            q.exec(QStringLiteral("SELECT FLD03 FROM TDB117 WHERE FLD01 = %1").arg(f[2]));
            ASSERT_TRUE(q.next());
            const QString codigo = encriptacion().desencriptarBBDD(q.value(0).toString(), false);
            QStringList multiples;
            // Kind 6 has its own text reader; the other kinds go through getTextoError, which
            // receives the kind as text and also fills multiples.
            if (f[1] == 6) {
                EXPECT_FALSE(PRecorridoDataComDemo::getTextoErrorFmi(f[0], codigo).isEmpty());
            } else {
                const QString t =
                    PRecorridoDataComDemo::getTextoError(f[0], QString(), codigo, QString::number(f[1]), codigo, multiples);
                EXPECT_FALSE(t.isEmpty());
                EXPECT_FALSE(t.startsWith(' '));
                EXPECT_FALSE(multiples.isEmpty());
                QStringList codigos;
                EXPECT_FALSE(PRecorridoDataComDemo::getCodigoVisible(f[0], codigo, QString::number(f[1]), codigos).isEmpty());
            }
        }
        for (const char* c : {"01", "02", "03", "05", "06"}) {
            const auto i = TInfoAdicionalDataComDao::getInfoAdicional(c, 3301);
            ASSERT_TRUE(i) << c;
            EXPECT_FALSE(i->getNombre().isEmpty());
        }
        EXPECT_TRUE(TInfoAdicionalDataComDao::esValorEstadoInfoAdicional("06"));
        EXPECT_FALSE(TInfoAdicionalDataComDao::getValorEstadoInfoAdicional("06", 1).isEmpty());
        EXPECT_TRUE(TJuegoDatosDataComDao::tieneJuegoDatos(2301));
        // Values are compared exactly because a missing one comes back as three dashes, which a
        // test for empty text would let through, as the last line shows for system 2302.
        EXPECT_EQ(TJuegoDatosDataComDao::getValorJuegoDatos(2301, "ENGINE_RT", "IDLE_RPM"), "600");
        EXPECT_EQ(TJuegoDatosDataComDao::getValorJuegoDatos(2301, "LIMITS", "MAX_TEMP"), "105");
        EXPECT_EQ(TJuegoDatosDataComDao::getValorJuegoDatos(2302, "ENGINE_RT", "IDLE_RPM"), "---");
    }
}

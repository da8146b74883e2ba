// Every read of the technical information, run with hostile values, sends statements whose text holds
// only placeholders: the database module's statement observer sees each text and its values, and no
// text carries a quote, one of the values given or more markers than values.
#include "FixtureInfoTecnica.h"

#include "techinfo/data/Unit_AyudaDAO.h"
#include "techinfo/data/Unit_ComponenteDAO.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"
#include "techinfo/data/Unit_EsquemaElectricoDAO.h"
#include "techinfo/data/Unit_ErrorDiagnosisDAO.h"
#include "techinfo/data/Unit_ServicioDAO.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korvex;

namespace {

// Ids no statement holds as text, and search texts that would change a statement spliced in.
constexpr int32_t kId = 7345911;
// Second id, so that a read taking two ids gets two different values and each can be looked for by
// itself. Small arguments such as 1 or -1 in the list are not looked for, as a statement may well
// hold such digits of its own.
constexpr int32_t kOtro = 8456022;
// Spliced between quotes this gives 'A'1', where the inner quote ends the literal after A and the
// rest is read as SQL.
const QString kComilla = QStringLiteral("A'1");
// Its quote would close a literal, OR 1=1 would hold for every row and the two dashes would turn
// the rest of the line into a comment. The quote check and the dash check both look for traces of
// it.
const QString kCondicion = QStringLiteral("' OR 1=1 --");
// Both LIKE wildcards with a double quote between them. The underscore has no check of its own; a
// splice of the whole text would show by the percent sign or the quote beside it.
const QString kPorcentaje = QStringLiteral("%\"_");

// Reads with different parameters and results fit one list because each call is wrapped, arguments
// included, in a function that takes and returns nothing.
struct Lectura {
    // Shown with a failure to tell which read caused it, so two calls of the same read need
    // different names. It is a bare pointer and has to point at text that outlives the list, as a
    // string literal does.
    const char* nombre;
    // What the read returns is dropped, since only the statements it sends are examined. The
    // lambdas stored here capture by value: the locals of lecturas() are gone by the time they
    // run.
    std::function<void()> leer;
};

// One entry per read; each runs it with the values above.
QList<Lectura> lecturas()
{
    // For the reads that take a list of ids. Three elements show whether a list is written as
    // markers: if each is bound, three values need three question marks, while a list joined into
    // the text would show the digits of kId and kOtro.
    const QList<int32_t> ids = {kId, 0, kOtro};
    // The dosing-system flag set, so the trees run their dosing-system reads too.
    const TDocumentoDAOPtr d = TDocumentoDAO::crear();
    // The flag is set on the one object that all the entries capturing d work with, as they copy
    // the pointer and not the object. It is set before the list is built and no entry changes it
    // here.
    d->setSistemaKelva(true);
    // The tree reads fill the node they are given, so each call gets a new empty one and never a
    // tree left by an earlier read.
    const auto nodo = [] { return std::make_shared<TNodo>(); };
    // Building the list runs no read; the calls happen when the test invokes leer. A read is
    // checked only if it has an entry here, and only for the statements its arguments make it
    // reach. That is why some reads appear twice, such as obtenerComponentesError, once with -1 in
    // its last two arguments and once with ids there.
    return {
        {"obtenerAyuda", [] { TAyudaDAO::obtenerAyuda(kId); }},
        {"obtenerAyudaConImagenes", [] { TAyudaDAO::obtenerAyudaConImagenes(kId, kOtro); }},
        {"obtenerAyudaTexto", [] { TAyudaDAO::obtenerAyudaTexto(kId); }},
        {"obtenerAyudaSistemaModelo", [] { TAyudaDAO::obtenerAyudaSistemaModelo(kId, kOtro); }},
        {"existeAyudaSistemaModelo", [] { TAyudaDAO::existeAyudaSistemaModelo(kId, kOtro); }},
        {"obtenerAyudaError", [] { TAyudaDAO::obtenerAyudaError(kId, 1, kCondicion, kComilla, kId, kOtro, kId); }},
        {"existeAyudaError", [] { TAyudaDAO::existeAyudaError(kId, kOtro, 1, kPorcentaje, kCondicion, kId, kOtro, kId); }},
        {"obtenerAyudaPaso", [] { TAyudaDAO::obtenerAyudaPaso(kId, kOtro, nullptr); }},
        {"obtenerImagenesAyuda", [] { TAyudaDAO::obtenerImagenesAyuda(kId); }},
        {"obtenerImagenesSistema", [] { TAyudaDAO::obtenerImagenesSistema(kId); }},
        {"obtenerDatosTecnicosSeccion", [] { TDatoTecnicoDAO::obtenerDatosTecnicosSeccion(kId); }},
        {"obtenerDatosTecnicosSeccionMotorizacion", [] { TDatoTecnicoDAO::obtenerDatosTecnicosSeccionMotorizacion(kId); }},
        {"obtenerDatosTecnicosSeccionMotorizacionFormato",
         [] { TDatoTecnicoDAO::obtenerDatosTecnicosSeccionMotorizacionFormato(kId); }},
        {"obtenerInfoCompuesta", [] { TDatoTecnicoDAO::obtenerInfoCompuesta(kId); }},
        {"obtenerSeccionesTipoDatoTecnicoSistema", [] { TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistema(kId, true); }},
        {"obtenerSeccionesTipoDatoTecnicoSistemaFiltradas",
         [ids] { TSeccionDAO::obtenerSeccionesTipoDatoTecnicoSistemaFiltradas(kId, ids); }},
        {"obtenerSeccionesTipoDatoTecnicoMotorizacion",
         [] { TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacion(kId, true); }},
        {"obtenerSeccionesTipoDatoTecnicoMotorizacionFormato",
         [] { TSeccionDAO::obtenerSeccionesTipoDatoTecnicoMotorizacionFormato(kId, true); }},
        {"obtenerSeccion", [] { TSeccionDAO::obtenerSeccion(kId); }},
        {"existenTiposDatoTecnicoSistema", [] { TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(kId); }},
        {"obtenerTiposDatoTecnicoSistema", [] { TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(kId, true, false); }},
        {"obtenerTiposDatoTecnicoMotorizacion", [] { TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoMotorizacion(kId, true); }},
        {"obtenerTiposDatoTecnicoRelevantesMotorizacion",
         [] { TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(kId, true); }},
        {"obtenerTipoDatoTecnicoMotorizacionPorClase",
         [] { TTipoDatoTecnicoDAO::obtenerTipoDatoTecnicoMotorizacionPorClase(kId, kOtro, false); }},
        {"obtenerTiposDatoTecnicoSecciones", [ids] { TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSecciones(ids); }},
        {"obtenerComponente", [] { TComponenteDAO::obtenerComponente(kId, kOtro); }},
        {"obtenerComponentes", [] { TComponenteDAO::obtenerComponentes(kId, kOtro); }},
        {"existenComponentes", [] { TComponenteDAO::existenComponentes(kId, kOtro); }},
        {"obtenerComponentesPrincipales", [] { TComponenteDAO::obtenerComponentesPrincipales(kId, kOtro); }},
        {"obtenerComponentesEsquemaElectrico", [] { TComponenteDAO::obtenerComponentesEsquemaElectrico(kId, kOtro); }},
        {"obtenerComponentesEsquemaElectricoAImprimir",
         [] { TComponenteDAO::obtenerComponentesEsquemaElectricoAImprimir(kId, kOtro); }},
        {"obtenerRelesEsquemaElectrico", [] { TComponenteDAO::obtenerRelesEsquemaElectrico(kId, kOtro); }},
        {"obtenerComponentesError, one variant",
         [] { TComponenteDAO::obtenerComponentesError(kId, 1, kCondicion, kComilla, kOtro, kId, -1, -1); }},
        {"obtenerComponentesError, three variants",
         [] { TComponenteDAO::obtenerComponentesError(kId, 1, kPorcentaje, kCondicion, kOtro, kId, kOtro, kId); }},
        {"existeComponentesError",
         [] { TComponenteDAO::existeComponentesError(kId, kOtro, 1, kComilla, kPorcentaje, kId, kOtro); }},
        {"obtenerComponentesPorId", [ids] { TComponenteDAO::obtenerComponentesPorId(ids, kOtro); }},
        {"obtenerSeccionesComponente", [] { TComponenteDAO::obtenerSeccionesComponente(kId); }},
        {"tieneSeccionesComponente", [] { TComponenteDAO::tieneSeccionesComponente(kId); }},
        {"obtenerImagenesComponente", [] { TComponenteImagenDAO::obtenerImagenesComponente(kId); }},
        {"obtenerUbicacionesComponente", [] { TComponenteUbicacionDAO::obtenerUbicacionesComponente(kId, kOtro); }},
        {"existenEsquemasElectricosModelo", [] { TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(kId); }},
        {"existenEsquemasElectricos", [] { TConfiguracionSistemaDAO::existenEsquemasElectricos(kId, kOtro); }},
        {"obtenerConfiguracionSistemaById",
         [] { TConfiguracionSistemaDAO::obtenerConfiguracionSistemaById(kId, kOtro, kId); }},
        {"obtenerConfiguracionModelo", [] { TConfiguracionSistemaDAO::obtenerConfiguracionModelo(kId); }},
        {"obtenerConfiguracionSistema", [] { TConfiguracionSistemaDAO::obtenerConfiguracionSistema(kId, kOtro); }},
        {"obtenerConfiguracionesComponente",
         [] { TConfiguracionSistemaDAO::obtenerConfiguracionesComponente(kId, kOtro, kId); }},
        // The demo diagram, so that its pages, areas and components are read too.
        {"obtenerEsquemaElectrico", [] { TEsquemaElectricoDAO::obtenerEsquemaElectrico(5001, 3003, kOtro); }},
        {"obtenerEsquemaElectricoModelo", [] { TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(kId, kOtro); }},
        {"obtenerImagenesEsquema", [] { TImagenEsquemaDAO::obtenerImagenesEsquema(kId, kOtro, true); }},
        {"obtenerAreas", [] { TAreaDAO::obtenerAreas(kId, kOtro, false); }},
        {"obtenerComponentesAreas", [] { TComponenteEsquemaDAO::obtenerComponentesAreas(kId, kOtro); }},
        {"getComunicadoTecnicoById", [d] { d->getComunicadoTecnicoById(kId); }},
        {"searchDocumentoAyudaDiagnosisManual", [d] { d->searchDocumentoAyudaDiagnosisManual(kId); }},
        {"searchDocumentoAyudaDiagnosisManualKorvex", [d] { d->searchDocumentoAyudaDiagnosisManualKorvex(kId); }},
        {"getNotaTecnicaById", [d] { d->getNotaTecnicaById(kId); }},
        {"searchDocumentoErrorDiagnosis", [d] { d->searchDocumentoErrorDiagnosis(kId, kOtro, kCondicion); }},
        {"searchDocumentoTroubleShootingEspecifico",
         [d] { d->searchDocumentoTroubleShootingEspecifico(kId, 1, kComilla, kOtro); }},
        {"existeDocumentoAyudaDiagnosisManual", [d] { d->existeDocumentoAyudaDiagnosisManual(kId); }},
        {"existeDocumentoAyudaDiagnosisManualKorvex", [d] { d->existeDocumentoAyudaDiagnosisManualKorvex(kId); }},
        {"existenComunicadoTecnicoSistema", [d] { d->existenComunicadoTecnicoSistema(kId); }},
        {"existeDocumentoTroubleShooting", [d] { d->existeDocumentoTroubleShooting(kId, 1, kPorcentaje, kOtro); }},
        {"existenComunicadoTecnicoKorvex", [d] { d->existenComunicadoTecnicoKorvex(kId, kOtro, kId); }},
        {"existenComunicadoTecnico", [d] { d->existenComunicadoTecnico(kId, -1, -1, -1, true); }},
        {"searchComunicadoTecnicoMarca", [d, nodo] { d->searchComunicadoTecnicoMarca(nodo(), kId, false); }},
        {"searchComunicadoTecnicoFamiliaModelo",
         [d, nodo] { d->searchComunicadoTecnicoFamiliaModelo(nodo(), kId, false); }},
        {"searchComunicadoTecnicoModelo", [d, nodo] { d->searchComunicadoTecnicoModelo(nodo(), kId, false); }},
        {"searchComunicadoTecnicoModeloKorvex",
         [d, nodo] { d->searchComunicadoTecnicoModeloKorvex(nodo(), kId, kOtro, kId); }},
        {"searchComunicadoTecnicoDenComercialKorvex",
         [d, nodo] { d->searchComunicadoTecnicoDenComercialKorvex(nodo(), kId); }},
        {"searchComunicadoTecnicoPasoSintomatologia", [d, ids] { d->searchComunicadoTecnicoPasoSintomatologia(ids); }},
        {"existeErroresDiagnosis", [] { TErrorDiagnosisDAO::existeErroresDiagnosis(kId); }},
        {"obtenerErroresDiagnosis",
         [] { TErrorDiagnosisDAO::obtenerErroresDiagnosis(kId, kCondicion, kComilla, -1); }},
        {"obtenerErroresDiagnosis of a kind",
         [] { TErrorDiagnosisDAO::obtenerErroresDiagnosis(kId, kPorcentaje, kCondicion, kOtro); }},
        {"obtenerSintomatologiaModelo", [nodo] { TSintomatologiaDAO::obtenerSintomatologiaModelo(nodo(), kId); }},
        {"obtenerSintomatologiaTipoSistema",
         [nodo] { TSintomatologiaDAO::obtenerSintomatologiaTipoSistema(nodo(), kId, kOtro); }},
        {"obtenerSintomatologiaSistema", [nodo] { TSintomatologiaDAO::obtenerSintomatologiaSistema(nodo(), kId, kOtro); }},
        {"existeSintomatologiaModelo", [] { TSintomatologiaDAO::existeSintomatologiaModelo(kId); }},
        {"existeSintomatologiaTipoSistema", [] { TSintomatologiaDAO::existeSintomatologiaTipoSistema(kId, kOtro); }},
        {"existeSintomatologiaSistema", [] { TSintomatologiaDAO::existeSintomatologiaSistema(kId, kOtro); }},
        {"existeSintomatologiaError", [] { TSintomatologiaDAO::existeSintomatologiaError(kId, kCondicion); }},
        {"obtenerIdSintomatologiaError", [] { TSintomatologiaDAO::obtenerIdSintomatologiaError(kId, kComilla); }},
        {"obtenerHipervinculosSintomatologia", [] { TPasoSintomatologiaDAO::obtenerHipervinculosSintomatologia(kId); }},
        {"obtenerPasosSintomatologia",
         [d] { TPasoSintomatologiaDAO::obtenerPasosSintomatologia(kId, kOtro, nullptr, *d); }},
        {"obtenerImagenesPaso", [] { TPasoSintomatologiaDAO::obtenerImagenesPaso(kId); }},
        {"existenTiemposReparacionParaModelo", [] { TTiempoReparacionDAO::existenTiemposReparacionParaModelo(kId); }},
        {"existenTiemposReparacionParaModelosByMarca",
         [] { TTiempoReparacionDAO::existenTiemposReparacionParaModelosByMarca(kId); }},
        {"existenTiempoReparacionSinMotorizacion",
         [] { TTiempoReparacionDAO::existenTiempoReparacionSinMotorizacion(kId); }},
        {"existenTiemposReparacionMotorizacion", [] { TTiempoReparacionDAO::existenTiemposReparacionMotorizacion(kId); }},
        {"obtenerTiemposReparacion", [] { TTiempoReparacionDAO::obtenerTiemposReparacion(kId, kOtro); }},
        {"obtenerTipoServicio", [] { tipoServicioDAO().obtenerTipoServicio(kId); }},
        {"existenTiposServicioMotorizacion", [] { tipoServicioDAO().existenTiposServicioMotorizacion(kId); }},
        {"obtenerTiposServicioMotorizacion", [] { tipoServicioDAO().obtenerTiposServicioMotorizacion(kId); }},
        {"obtenerIntervalosMotorizacion", [] { intervaloDAO().obtenerIntervalosMotorizacion(kId, kOtro); }},
        {"obtenerSeccionesServiciosMotorizacion",
         [] { seccionServiciosDAO().obtenerSeccionesServiciosMotorizacion(kId, kOtro, kId); }},
        {"obtenerServiciosMotorizacion", [] { servicioDAO().obtenerServiciosMotorizacion(kId, kOtro, kId, kOtro); }},
        {"obtenerNotaTecnicaServicio", [] { servicioDAO().obtenerNotaTecnicaServicio(kId, kOtro, kId, kOtro, kId); }},
    };
}

} // namespace

// Runs the reads one after another with an observer that notes each statement sent, then examines
// the texts noted for that read before going on to the next. Results are not looked at, so a read
// may find nothing and still pass.
TEST(SentenciasInfoTecnica, SoloMarcadoresEnElTexto)
{
    // Declared before the other locals and so destroyed after them, which keeps the installation
    // in place for as long as the reads run.
    test::FixtureInfoTecnica fixture{QString()};
    // The number of values is enough here: it is compared with the number of markers, and the
    // values themselves are known from the constants above.
    struct Vista {
        QString sql;
        qsizetype valores;
    };
    // Lives outside the loop because the observer holds a reference to it and fills it while a
    // read runs.
    QList<Vista> vistas;
    TDataModule_BD& modulo = TDataModule_BD::instalado();
    // The database argument is left unnamed: statements to any of the databases have to keep the
    // same rules. The test counts on the observer being called before the read returns, as it
    // looks at the list straight afterwards.
    modulo.setObservadorSentencias([&](TDataModule_BD::TBaseDatos, const QString& sql, const TParametrosBD& p) {
        vistas.append({sql, p.size()});
    });
    // The temporary list lives until the loop ends, so the reference to each entry and what its
    // lambda captured stay valid throughout.
    for (const Lectura& l : lecturas()) {
        SCOPED_TRACE(l.nombre);
        // Without this the statements of earlier reads would remain, and a read that sends none
        // would still pass the check for an empty list below. It also drops anything noted while
        // the list of reads was being built.
        vistas.clear();
        l.leer();
        // With no statements the loop below would check nothing and the read would seem to pass.
        // This ends the whole test at the first such read, while the EXPECT checks below let the
        // remaining statements and reads go on.
        ASSERT_FALSE(vistas.isEmpty());
        for (const Vista& v : vistas) {
            // Adds the statement to the read's name in a failure message; the conversion is needed
            // because the macro does not take a QString.
            SCOPED_TRACE(v.sql.toStdString());
            // Stricter than looking for the hostile texts: a constant written as a quoted literal
            // fails too, so text constants have to be bound like other values.
            EXPECT_FALSE(v.sql.contains(QLatin1Char('\'')));
            // This also rules out identifiers written in double quotes.
            EXPECT_FALSE(v.sql.contains(QLatin1Char('"')));
            // A LIKE pattern therefore has to travel in the bound value, wildcards included; a
            // pattern written into the statement fails even if it is constant.
            EXPECT_FALSE(v.sql.contains(QLatin1Char('%')));
            // A statement may not carry a line comment of its own either, since it could not be
            // told from the end of kCondicion.
            EXPECT_FALSE(v.sql.contains(QStringLiteral("--")));
            // Numbers need no quotes, so an id joined into the text would pass all the checks
            // above; its decimal digits are looked for instead.
            EXPECT_FALSE(v.sql.contains(QString::number(kId)));
            // A read could bind one id and join the other, hence a check for each.
            EXPECT_FALSE(v.sql.contains(QString::number(kOtro)));
            // The counts must be equal, so a value without a marker fails as well as a marker
            // without a value: an id joined into the text but still passed along would give one
            // marker for two values. Counting plain question marks is exact because the checks
            // above leave no quoted text or line comment that could hold one.
            EXPECT_EQ(v.sql.count(QLatin1Char('?')), v.valores);
        }
    }
    modulo.setObservadorSentencias({});
}

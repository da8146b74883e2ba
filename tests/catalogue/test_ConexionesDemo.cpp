// The demo installation's connections, variants and engines, with its connector pictures enciphered in
// the installation's "Files" folder.
#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/queries/ImagenContenido.h"
#include "catalogue/queries/Unit_ConectorDAO.h"
#include "catalogue/queries/Unit_ConexionDAO.h"
#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/queries/Unit_VarianteDAO.h"
#include "common/InstalacionPrueba.h"
#include "common/SingletonsPrueba.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// An absent optional gives false before anything is dereferenced. The explicit length 8 covers the
// whole PNG signature (1 + 3 + 4 bytes), and looking for the closing IEND chunk also rejects a
// picture that was cut off after a good start.
bool esPNG(const std::optional<QByteArray>& bytes)
{
    return bytes && bytes->startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)) && bytes->contains("IEND");
}

// Checks one picture from both sides: read through leer it must be a PNG, while the raw bytes on
// disk must not start like one. A failed ASSERT here leaves only this helper, so the calling test
// goes on to its next picture.
void comprobarImagen(const TImagenPtr& img, const QString& instalacion)
{
    ASSERT_TRUE(img);
    // Placed after the null check because it dereferences img; from here on each failure message
    // carries the picture's name.
    SCOPED_TRACE(img->getNombre().toStdString());
    EXPECT_TRUE(esPNG(TImagenContenido::leer(*img)));
    // Stored enciphered: the file itself is not a picture.
    const TRutaContenido r = TImagenContenido::ruta(instalacion, img->getNombre());
    ASSERT_TRUE(r.encontrada());
    QFile f(r.ruta());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().startsWith("\x89PNG"));
}

} // namespace

// The expected ids, counts and texts are those of the demo data, so a change to that data has to
// be followed here.
TEST(ConexionesDemo, ConexionesConSusImagenesVariantesYMotores)
{
    // The report of the program's one build of the demo installation, which the test only reads.
    const mkinstall::TInformeInstalacion& informe = test::InstalacionDemo::plantilla().informe;
    const QString& destino = test::InstalacionDemo::ruta();
    EXPECT_TRUE(informe.ficheros.contains("Files/connectors/diag16.png"));

    TDataModule_BD modulo;
    test::SingletonsPrueba singletons;
    singletons.encriptacion(TEncriptacion::crear(destino));
    modulo.crear_ConexionBD(destino, QStringLiteral("x1Korvex1"));
    singletons.moduloBD(&modulo);
    int32_t idioma = 1;
    // The lambda captures idioma by reference, so assigning 3 to it further down changes the
    // language it returns without another call to usarSistema.
    TEntornoCatalogo::usarSistema([&idioma] { return idioma; });
    singletons.alFinal([] { TEntornoCatalogo::instancia() = TEntornoCatalogo{}; });
    TConfiguracion hub(destino);
    singletons.configuracion(&hub);
    auto dispositivo = std::make_shared<TDispositivo>("PN", "FW", "SN100000123");
    dispositivo->setIdFamiliaJ(1);
    // The test keeps its own pointer to the device given to hub, and later switches family through
    // that pointer.
    hub.setDispositivo(dispositivo);

    for (int32_t familia : {1, 2}) {
        SCOPED_TRACE(familia);
        dispositivo->setIdFamiliaJ(familia);
        auto conexiones = TConexionDAO::getConexionesDenComercial(50004);
        ASSERT_TRUE(conexiones);
        ASSERT_EQ(conexiones->numElementos(), 2);
        for (int32_t i = 0; i < conexiones->numElementos(); ++i) {
            auto c = conexiones->getElemento<TConexion>(i);
            comprobarImagen(c->getImgPin_out(), destino);
            ASSERT_TRUE(c->getImagenesUbicacion());
            for (int32_t k = 0; k < c->getImagenesUbicacion()->numElementos(); ++k)
                comprobarImagen(c->getImagenesUbicacion()->getElemento<TImagen>(k), destino);
            // A connection with no direct connection must have a multipuntas, as that branch
            // dereferences it unchecked.
            TConectorPtr conector = c->getConexionDirecta() ? c->getConexionDirecta()->getConector()
                                                            : c->getMultipuntas()->getConector();
            ASSERT_TRUE(conector);
            comprobarImagen(conector->getImagen(), destino);
        }
        // Only the first connection's detail picture is checked; the count asserted above
        // guarantees that element 0 exists.
        comprobarImagen(conexiones->getElemento<TConexion>(0)->getImgDetalle(), destino);
    }
    // The loop ends with family 2, so family 1 is set again for the queries below.
    dispositivo->setIdFamiliaJ(1);
    auto primera = TConexionDAO::getConexionesDenComercial(50001)->getElemento<TConexion>(0);
    EXPECT_EQ(
        primera->getConexionDirecta()->getInstrucciones(),
        "Switch the ignition off. Plug the VCI cable into the socket and switch the ignition on. [16-pin]");
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(TConexionDAO::getCodMuxDenComercial(50004), (QStringList{"0A", "1B"}));
    EXPECT_EQ(TConectorDAO::getConectoresModelo(10101)->numElementos(), 2);
    EXPECT_EQ(TConexionDAO::getCodMuxSystemOverview(10101, 50003, 2), QStringList{"1B"});
    EXPECT_TRUE(TConexionDAO::getCodMuxSystemOverview(10101, 50003, 1).isEmpty());

    idioma = 3;
    auto firmware = TVarianteDAO::getVariantesFirmware(3001);
    ASSERT_TRUE(firmware);
    ASSERT_EQ(firmware->numElementos(), 3);
    // 4294967297 is 2^32 + 1: cut to 32 bits it would read as 1, so this fails if the code is
    // narrowed anywhere on its way.
    EXPECT_EQ(firmware->getElemento<TVariante>(2)->getCodigoInt(), 4294967297LL);
    EXPECT_EQ(TVarianteDAO::getVarianteByIdentificacion("EC-1002-B", 3001)->getId(), 1);
    EXPECT_EQ(TVarianteDAO::getVarianteDefecto(3001)->getId(), 2);

    // Tests only that the result counts as true, not which engines it holds.
    EXPECT_TRUE(TMotorizacionDAO::getIdMotorizacionesMarcaConDatoTecnico(101));
    EXPECT_EQ(TMotorizacionDAO::getMotorizacionesModeloConServicio(10102)->numElementos(), 2);
    // The D16 750 hp has relevant technical-data types only; the D13 420 hp also a listed one.
    EXPECT_TRUE(TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(4));
    EXPECT_FALSE(TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(1));
    EXPECT_FALSE(TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(2));
}

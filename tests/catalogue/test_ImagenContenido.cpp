// Content pictures named by the database are looked up inside the installation folder only.
#include "catalogue/queries/ImagenContenido.h"
#include "common/TestSupport.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Each test gets a fresh folder and freshly generated keys, so files written by one test can
// neither be found nor deciphered by another. Files have to be written with the member cifrado to
// be readable in a test.
class ImagenContenido : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder's path is joined without a separator, so it must already end in one.
        instalacion = carpeta.path() + QStringLiteral("inst/");
        ASSERT_TRUE(QDir().mkpath(instalacion + QStringLiteral("Files/conectores")));
        ASSERT_EQ(
            cifrado.encriptarArchivo(imagen, instalacion + QStringLiteral("Files/conectores/diag16.png")), 1);
        // Enciphered files that a name escaping the content folder would reach.
        ASSERT_EQ(cifrado.encriptarArchivo("secret", instalacion + QStringLiteral("secret.png")), 1);
        ASSERT_EQ(cifrado.encriptarArchivo("outside", carpeta.path() + QStringLiteral("outside.png")), 1);
    }

    test::TempFolder carpeta;
    QString instalacion;
    TEncriptacion cifrado{TClavesInstalacion::generar()};
    // The length 18 is the 8 signature bytes, the 9 characters of "-picture-" and the literal's
    // closing zero. Giving it explicitly keeps that zero byte in the content to be compared.
    const QByteArray imagen = QByteArray("\x89PNG\r\n\x1a\n-picture-", 18);
};

} // namespace

TEST_F(ImagenContenido, NombresDentroDeLaCarpetaDeContenidos)
{
    // "\" separates folders as "/" does; folders and names are found without regard to case.
    for (const char* nombre : {"conectores\\diag16.png", "conectores/diag16.png", "CONECTORES\\Diag16.PNG",
                               "./conectores//diag16.png"}) {
        SCOPED_TRACE(nombre);
        const TRutaContenido r = TImagenContenido::ruta(instalacion, nombre);
        ASSERT_TRUE(r.encontrada()) << r.motivo().toStdString();
        // The expected path is the canonical one on disk, so whatever spelling was asked for, the
        // answer has to carry the real letter case and no "." or doubled separator.
        EXPECT_EQ(r.ruta(), QFileInfo(instalacion + "Files/conectores/diag16.png").canonicalFilePath());
        EXPECT_EQ(TImagenContenido::leer(instalacion, nombre, cifrado), imagen);
    }
    const TRutaContenido falta = TImagenContenido::ruta(instalacion, "conectores\\none.png");
    // A missing file is a state of its own, apart from a refused name. leer gives no content for
    // either, and none for a folder such as "conectores".
    EXPECT_EQ(falta.estado(), TRutaContenido::Estado::NoEncontrada);
    EXPECT_FALSE(TImagenContenido::leer(instalacion, "conectores\\none.png", cifrado));
    EXPECT_FALSE(TImagenContenido::leer(instalacion, "conectores", cifrado));
}

TEST_F(ImagenContenido, NombresQueSalenDeLaCarpetaSeRechazan)
{
    const QString absoluto = carpeta.path() + QStringLiteral("outside.png");
    // The names cover parent steps with both separators, an absolute path, a leading separator, a
    // network share, a drive with and without a separator, and empty and blank names. The last one
    // hides its parent step behind a trailing blank.
    for (const QString& nombre :
         {QStringLiteral("..\\secret.png"), QStringLiteral("../secret.png"),
          QStringLiteral("conectores\\..\\..\\secret.png"), QStringLiteral("..\\..\\outside.png"), absoluto,
          QStringLiteral("\\outside.png"), QStringLiteral("\\\\server\\share\\outside.png"),
          QStringLiteral("C:\\outside.png"), QStringLiteral("c:outside.png"), QString(),
          QStringLiteral("   "), QStringLiteral("conectores\\.. ")}) {
        SCOPED_TRACE(nombre.toStdString());
        // The name is judged on its text alone here, without a folder. ruta and leer must reach
        // the same verdict with the folder given.
        EXPECT_FALSE(TRutaContenido::nombreAceptable(nombre));
        EXPECT_TRUE(TImagenContenido::ruta(instalacion, nombre).rechazada());
        // The target exists and deciphers, yet it is never opened.
        EXPECT_FALSE(TImagenContenido::leer(instalacion, nombre, cifrado));
    }
    // The absolute target itself is a readable picture: only the refusal keeps it out.
    EXPECT_TRUE(cifrado.desencriptarArchivo(absoluto));
}

TEST_F(ImagenContenido, EnlaceSimbolicoHaciaFueraSeRechaza)
{
    ASSERT_TRUE(QFile::link(carpeta.path() + QStringLiteral("outside.png"),
                            instalacion + QStringLiteral("Files/conectores/link.png")));
    ASSERT_TRUE(QFile::link(instalacion + QStringLiteral("Files/conectores/diag16.png"),
                            instalacion + QStringLiteral("Files/conectores/alias.png")));
    // The name itself is acceptable and lies in the content folder, so the refusal can only come
    // from resolving the link and looking at where its target is.
    EXPECT_TRUE(TImagenContenido::ruta(instalacion, "conectores\\link.png").rechazada());
    EXPECT_FALSE(TImagenContenido::leer(instalacion, "conectores\\link.png", cifrado));
    // A link that stays inside the installation is followed.
    EXPECT_EQ(TImagenContenido::leer(instalacion, "conectores\\alias.png", cifrado), imagen);
}

TEST_F(ImagenContenido, ArchivoDanadoNoSeDescifra)
{
    QFile f(instalacion + QStringLiteral("Files/conectores/bad.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are written unenciphered. The path check accepts the file because it looks at
    // location only; it is the deciphering that has to refuse it.
    f.write(imagen);
    f.close();
    EXPECT_TRUE(TImagenContenido::ruta(instalacion, "conectores/bad.png").encontrada());
    EXPECT_FALSE(TImagenContenido::leer(instalacion, "conectores/bad.png", cifrado));
}

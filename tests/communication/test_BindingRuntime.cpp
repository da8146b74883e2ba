// Loading and binding the diagnosis runtime from the installation.
#include "communication/runtime/GestionComunicacionXELNIndividual.h"
#include "foundation/types/EKorvex.h"

#include "RuntimePrueba.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

using namespace korvex;

namespace {

// Gives the outcome of one construction as a text: the message of the EKorvex it throws, or
// "loaded" if it throws nothing, so that an unexpected success shows up as a plain mismatch.
QString errorDeCarga(const QString& ruta)
{
    try {
        TGestionComunicacionXELNIndividual facade(0, "", 0, ruta);
    } catch (const EKorvex& e) {
        return e.mensaje();
    }
    return "loaded";
}

} // namespace

TEST(BindingRuntime, LoadsTheRuntimeOfTheInstallationByItsAbsolutePath)
{
    test::SesionRuntime s;
    EXPECT_EQ(rutaBibliotecaRuntime(), s.instalacion().path() + "SYS_SGL/libXELN_X0S_SGL.so");
    TGestionComunicacionXELNIndividual facade(3, "(00:11:22:33:44:55)", 0);
    // Held until the end of the test: were the first binding freed, the second could get its
    // address and comparing the two pointers would prove nothing.
    const TDataComSistemaIndividualPtr b = TSistemaIndividual::instancia().binding();
    ASSERT_TRUE(b->enlazada());
    EXPECT_EQ(b->rutaBiblioteca(), s.runtime());
    // The handle is the library at that path, and nothing else of that name is loaded in its place.
    EXPECT_EQ(b->handle(), dlopen(QFile::encodeName(s.runtime()).constData(), RTLD_NOW | RTLD_NOLOAD));

    // A second initialisation binds anew (a new binding object) to the same handle.
    facade.inicializarXELN(3, "(00:11:22:33:44:55)", 12);
    const TDataComSistemaIndividualPtr b2 = TSistemaIndividual::instancia().binding();
    EXPECT_NE(b2.get(), b.get());
    EXPECT_EQ(b2->handle(), b->handle());
    EXPECT_EQ(cargarBibliotecaRuntime(s.runtime()), b->handle());
}

TEST(BindingRuntime, AMissingLibraryOrEntryPointIsAStartErrorNamingIt)
{
    test::SesionRuntime s;
    const QString incompleto = s.instalacion().path() + "SYS_SGL/incompleto.so";
    ASSERT_TRUE(QFile::copy(KORVEX_RUNTIME_INCOMPLETO_LIB, incompleto));
    // Removed only after the session has started, so the first case meets a missing file at a
    // valid absolute path.
    QFile::remove(s.runtime());
    const struct {
        QString ruta;
        QString error;
    } casos[] = {
        {s.runtime(), "The diagnosis runtime " + s.runtime() + " does not exist"},
        {incompleto, "The diagnosis runtime " + incompleto + " has no entry point \"executeSystemDisplay\""},
        {"SYS_SGL/libXELN_X0S_SGL.so",
         "The diagnosis runtime must be loaded by an absolute path, not \"SYS_SGL/libXELN_X0S_SGL.so\""},
        {"", "The diagnosis runtime must be loaded by an absolute path, not \"\""},
    };
    // An empty path given explicitly does not fall back to the installation's runtime; it is
    // refused like the relative one.
    for (const auto& c : casos)
        EXPECT_EQ(errorDeCarga(c.ruta), c.error) << c.ruta.toStdString();
}

TEST(BindingRuntime, AFileThatIsNotALibraryIsRefusedWithTheLoadersReason)
{
    test::SesionRuntime s;
    QFile::remove(s.runtime());
    QFile f(s.runtime());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    // Closing writes out what QFile still buffers, so the loader finds the text and not an empty
    // file.
    f.close();
    const QString error = errorDeCarga(s.runtime());
    // Only the start is compared, since what follows the colon is the system loader's own wording.
    EXPECT_TRUE(error.startsWith("Cannot load the diagnosis runtime " + s.runtime() + ": "))
        << error.toStdString();
}

// Services of the settings hub: template properties and images, links, the Bluetooth stack, version
// values, reference values, forwarders to unit conversion and parameter files, update and restart.
#include "foundation/settings/Unit_Configuracion.h"

#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/records/FicheroParametrosDAO.h"
#include "foundation/log/GestionLog.h"
#include "foundation/units/MagnitudDAO.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/units/UnidadDAO.h"
#include "foundation/utils/InterfazWidgets.h"
#include "foundation/utils/Unit_Utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <exception>

namespace korvex {

namespace {

// Answers requests made to the settings object from the loaded template, from the DAO classes and
// from files located through path_, and starts the update program or a new instance of the
// application. Methods that read the template fetch it through getPlantillaXML() on each call and
// give an empty, null, false or -1 result when there is none. Language-dependent answers use
// idIdioma_. The update path runs from the template's list through candidatosUpdate and
// getManagerUpdateRealName to ejecutarUpdate. The restart gives up the lock handle, hides the
// windows, starts the new process and only then ends this one, logging its failures here.
void registrarErrorConfiguracionServicios(const QString& rutina, const QString& detalle)
{
    escribirLog(QStringLiteral("ERROR --> %1: %2").arg(rutina, detalle));
}

// The answer of the connection library's stack query on this platform: valid, no stack present.
uint8_t consultaPilaSinPilas(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba)
{
    *microsoft = *hp = *bluesoleil = *toshiba = 0;
    // getPilaBluetooth takes 1 as a valid answer, so with all four flags at zero it returns an
    // empty string and not "---".
    return 1;
}

// A program name of the template's update list names a file in the installation's parent folder:
// a bare file name, never a path.
bool esNombreProgramaValido(const QString& nombre)
{
    // The name is later appended to path_ plus "../", so a separator or a dot entry would make it
    // point to something other than a file directly in that folder.
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
           !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
           !nombre.contains(QChar(0));
}

} // namespace

// --- Template properties and images ------------------------------------------------------------------

QImage TConfiguracion::obtenerBitmap(const QString& nombreImg) const
{
    const TPicturePtr p = obtenerPicture(nombreImg);
    return p ? p->getBitmap() : QImage();
}

QIcon TConfiguracion::obtenerIcono(const QString& nombreImg) const
{
    const TPicturePtr p = obtenerPicture(nombreImg);
    return p ? p->getIcono() : QIcon();
}

QImage TConfiguracion::obtenerPNG(const QString& nombreImg) const
{
    const TPicturePtr p = obtenerPicture(nombreImg);
    return p ? p->nuevaPNG() : QImage();
}

// Gives null both without a template and when the template itself returns null. The bitmap, icon
// and PNG getters build on this and turn null into an empty QImage or QIcon, so their callers test
// isNull() and not a pointer.
TPicturePtr TConfiguracion::obtenerPicture(const QString& nombreImg) const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    return plantilla ? plantilla->obtenerPicture(nombreImg) : nullptr;
}

TAppControlPtr TConfiguracion::obtenerAppControl(const QString& control) const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    return plantilla ? plantilla->obtenerAppControl(control) : nullptr;
}

// Packs a control's geometry as template-style properties, keyed by property name with the number
// as decimal text: a top of 10 becomes the element "Top" with the value "10".
TListaPtr TConfiguracion::obtenerPropiedadesControl(int32_t top, int32_t left, int32_t width, int32_t height)
{
    auto lista = std::make_shared<TLista>();
    const std::pair<const char*, int32_t> propiedades[] = {
        {"Top", top}, {"Left", left}, {"Width", width}, {"Height", height}};
    for (const auto& [nombre, valor] : propiedades) {
        auto p = std::make_shared<TPropertyXML>();
        p->setPropertyType(QString::fromLatin1(nombre));
        p->setValue(QString::number(valor));
        lista->setElemento(QString::fromLatin1(nombre), p);
    }
    return lista;
}

TListaPtr TConfiguracion::obtenerSkins() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    TListaPtr skins = plantilla ? plantilla->getListaSkins() : nullptr;
    // The sort works on the very list object the template returned; no copy is made here.
    if (skins)
        skins->ordenarOpcionesPorNombre();
    return skins;
}

TListaIconosTiposSistemaPtr TConfiguracion::obtenerIconosTiposSistema() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    return plantilla ? plantilla->getListaIconosTiposSistema() : nullptr;
}

void TConfiguracion::cambiarTituloAplicacion() const
{
    // Qt also derives default QSettings and some QStandardPaths locations from the application
    // name, so a new title can move those too.
    QCoreApplication::setApplicationName(obtenerInforAplicacion().titulo);
}

// --- Links ---------------------------------------------------------------------------------------------

namespace {

// The entry of the current language, else of the default document language, else the first one.
template <class Mapa>
const typename Mapa::mapped_type* entradaIdioma(const Mapa& mapa, int32_t idioma, int32_t porDefecto)
{
    // An empty map has to be caught first, because the last fallback dereferences begin(). With
    // entries for 1 and 2, language 3 and default 1, the result is entry 1; with default 7 it is
    // whatever begin() gives. The returned pointer refers into the map, so the caller must keep
    // the map alive while using it.
    if (mapa.empty())
        return nullptr;
    auto it = mapa.find(idioma);
    if (it == mapa.end())
        it = mapa.find(porDefecto);
    if (it == mapa.end())
        it = mapa.begin();
    return &it->second;
}

} // namespace

QString TConfiguracion::obtenerEnlaceRedSocial(TTipoRedSocial tipo) const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    const TRedesSocialesPtr redes = plantilla ? plantilla->getRedesSociales() : nullptr;
    if (!redes)
        return QString();
    // The language is settled before the link type is looked up. If the chosen language has no
    // link of this type, the result is empty; the other languages are not tried for it.
    const auto* enlaces =
        entradaIdioma(*redes, idIdioma_, plantilla->getInforAplicacion().idiomaDocPorDefecto);
    if (!enlaces)
        return QString();
    const auto it = enlaces->find(tipo);
    return it == enlaces->end() ? QString() : it->second;
}

QString TConfiguracion::obtenerEnlaceModoExperto() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    const TEnlacesModoExpPtr enlaces = plantilla ? plantilla->getUrlModoExp() : nullptr;
    if (!enlaces)
        return QString();
    const QString* url =
        entradaIdioma(*enlaces, idIdioma_, plantilla->getInforAplicacion().idiomaDocPorDefecto);
    return url ? *url : QString();
}

// --- Channel and device --------------------------------------------------------------------------------

QString TConfiguracion::getPilaBluetooth() const
{
    // Three kinds of answer are kept apart: "---" when the query fails or throws, an empty string
    // when it succeeds but reports no stack, and otherwise a name. When several flags are set, the
    // first one in the order tested below wins. A query set in consultaPilaBluetooth_ takes
    // precedence over the built-in one.
    try {
        uint8_t microsoft = 0, hp = 0, bluesoleil = 0, toshiba = 0;
        const uint8_t r = consultaPilaBluetooth_
                              ? consultaPilaBluetooth_(&microsoft, &hp, &bluesoleil, &toshiba)
                              : consultaPilaSinPilas(&microsoft, &hp, &bluesoleil, &toshiba);
        if (r != 1)
            return QStringLiteral("---");
        if (microsoft)
            return QStringLiteral("Microsoft");
        if (hp)
            return QStringLiteral("HP");
        if (bluesoleil)
            return QStringLiteral("Bluesoleil");
        if (toshiba)
            return QStringLiteral("Toshiba");
        return QString();
    } catch (...) {
        return QStringLiteral("---");
    }
}

QString TConfiguracion::getFamiliaHW(const QString& sn) const
{
    return TConfiguracionDAO::obtenerFamiliaHW(sn);
}

// --- Version values and the update program --------------------------------------------------------------

QString TConfiguracion::getVersionOCXMant(const QString& version)
{
    // Keeps the text before the second dot: "4.12.3" has dots at 1 and 4, so left(4) gives "4.12".
    // A version with fewer than two dots, such as "4.12", gives an empty string.
    const qsizetype primero = version.indexOf(QLatin1Char('.'));
    if (primero < 0)
        return QString();
    const qsizetype segundo = version.indexOf(QLatin1Char('.'), primero + 1);
    if (segundo < 0)
        return QString();
    return version.left(segundo);
}

int32_t TConfiguracion::getVersionBDReferencia() const
{
    return TConfiguracionDAO::obtenerVersionBDReferencia();
}

// Splits at '|' and drops empty names, so "a||b|" gives "a" and "b". The order is kept, because
// getManagerUpdateRealName takes the first usable candidate.
QStringList TConfiguracion::candidatosUpdate(const QString& lista)
{
    QStringList candidatos;
    QString actual;
    for (const QChar c : lista) {
        if (c != QLatin1Char('|')) {
            actual += c;
        } else if (!actual.isEmpty()) {
            candidatos << actual;
            actual.clear();
        }
    }
    // The last name has no bar after it to trigger the append in the loop.
    if (!actual.isEmpty())
        candidatos << actual;
    return candidatos;
}

QString TConfiguracion::getManagerUpdateRealName() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    if (!plantilla)
        return QString();
    // The list order is the priority: the first well-formed name that exists as a regular file
    // wins, and malformed names are passed over without a log entry. A non-empty path_ must end in
    // a separator, since "../" is appended to it directly.
    for (const QString& candidato : candidatosUpdate(plantilla->getInforAplicacion().update)) {
        if (!esNombreProgramaValido(candidato))
            continue;
        if (QFileInfo(path_ + QStringLiteral("../") + candidato).isFile())
            return candidato;
    }
    return QString();
}

void TConfiguracion::ejecutarUpdate()
{
    // The search is repeated on each call, so a program added or removed since the last one is
    // noticed. When none is found, nothing is started and the caller is not told.
    const QString programa = getManagerUpdateRealName();
    if (programa.isEmpty())
        return;
    const QString ruta = QFileInfo(path_ + QStringLiteral("../") + programa).absoluteFilePath();
    // The exit code is of no interest here.
    TUtils::ejecutarYEsperar(ruta, {QString::number(idIdioma_)}, 1);
}

// --- Reference values ------------------------------------------------------------------------------------

QStringList TConfiguracion::separarTextoDelimitado(const QString& texto, QChar delimitador)
{
    // Outside quotes, blanks (characters 1 to 32) end a part just as the delimiter does, so with
    // ',' both "a b,c" and "a, b, c" give three parts. Two delimiters in a row give an empty part
    // between them: "a,,b" becomes "a", "" and "b". Text that must keep its blanks or delimiters
    // has to be quoted.
    QStringList partes;
    const qsizetype n = texto.size();
    // The bounds test comes first, so the loops below may call this with i equal to n.
    auto blanco = [&](qsizetype i) { return i < n && texto[i] > QChar(0) && texto[i] <= QLatin1Char(' '); };
    qsizetype i = 0;
    while (blanco(i))
        ++i;
    while (i < n) {
        QString parte;
        if (texto[i] == QLatin1Char('"')) {
            // A quoted part: "" stands for one quote; the part ends at the closing quote.
            ++i;
            while (i < n) {
                if (texto[i] == QLatin1Char('"')) {
                    // The doubled quote must be recognised before the closing one, or the part
                    // would end in the middle of its text: "x""y" in quotes yields x"y.
                    if (i + 1 < n && texto[i + 1] == QLatin1Char('"')) {
                        parte += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                parte += texto[i++];
            }
        } else {
            while (i < n && texto[i] > QLatin1Char(' ') && texto[i] != delimitador)
                parte += texto[i++];
        }
        partes << parte;
        while (blanco(i))
            ++i;
        if (i < n && texto[i] == delimitador) {
            // A delimiter as the very last character leaves no text for another pass of the loop,
            // so the empty part after it is added here: "a," gives "a" and "".
            if (i + 1 == n)
                partes << QString();
            // Steps over the delimiter and the blanks behind it, so the next pass starts on the
            // first character of the next part.
            do {
                ++i;
            } while (blanco(i));
        }
    }
    return partes;
}

QStringList TConfiguracion::getDatoBasico(const QString& atributo, QChar delimiter,
                                          int32_t proyectoSoftware) const
{
    // Passing the project number as second argument selects the overload below, which reads the
    // undivided text.
    return separarTextoDelimitado(getDatoBasico(atributo, proyectoSoftware), delimiter);
}

QString TConfiguracion::getDatoBasico(const QString& atributo, int32_t proyectoSoftware) const
{
    return TConfiguracionDAO::obtenerDatoBasico(atributo, proyectoSoftware);
}

std::vector<int32_t> TConfiguracion::obtenerModoExpertoArray() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    if (!plantilla)
        return {};
    return TConfiguracionDAO::obtenerModoExpertoArray(plantilla->getInforAplicacion().VersionContenido);
}

bool TConfiguracion::esModoExpertoNuevoArray() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    return plantilla &&
           TConfiguracionDAO::esModoExpertoNuevoArray(plantilla->getInforAplicacion().VersionContenido);
}

int32_t TConfiguracion::obtenerNumeroModosExpertos() const
{
    const TPlantillaXMLPtr plantilla = getPlantillaXML();
    // -1 tells a missing template apart from a count of zero; obtenerModoExpertoArray answers the
    // same case with an empty vector.
    if (!plantilla)
        return -1;
    return TConfiguracionDAO::obtenerNumeroModosExpertos(plantilla->getInforAplicacion().VersionContenido);
}

TListaPtr TConfiguracion::obtenerListaContenido() const
{
    return TConfiguracionDAO::obtenerListaContenido();
}

// --- Unit data ---------------------------------------------------------------------------------------------

TListaPtr TConfiguracion::obtenerMagnitudesConversion() const
{
    return TMagnitudDAO::obtenerMagnitudesConversion(idIdioma_);
}

TListaPtr TConfiguracion::obtenerUnidadesConversion(int32_t idMagnitud) const
{
    return TUnidadDAO::obtenerUnidadesConversion(idMagnitud);
}

TListaPtr TConfiguracion::obtenerUnidadesToConversion(int32_t idMagnitud, int32_t idUnidad) const
{
    return TUnidadDAO::obtenerUnidadesToConversion(idMagnitud, idUnidad);
}

TListaPtr TConfiguracion::obtenerUnidadesMagnitud(int32_t idMagnitud) const
{
    return TUnidadDAO::obtenerUnidadesMagnitud(idMagnitud);
}

QString TConfiguracion::obtenerFactorConversion(int32_t unidadOrigen, int32_t unidadDestino) const
{
    return TUnidadDAO::obtenerFactorConversion(unidadOrigen, unidadDestino);
}

TListaPtr TConfiguracion::obtenerMagnitudesMedidas(const TLista* listaMedidas) const
{
    return TMagnitudDAO::obtenerMagnitudesMedidas(listaMedidas, idIdioma_);
}

namespace {

// Shared by the two measure filters. A null source gives an empty list, not null, and entries that
// are not TMedidaDinamica are left out. Matches keep their key, and the same objects are handed on
// rather than copies.
template <class Filtro> TListaPtr filtrarMedidas(const TLista* listaMedidas, Filtro filtro)
{
    auto lista = std::make_shared<TLista>();
    if (!listaMedidas)
        return lista;
    for (const auto& e : listaMedidas->entradas()) {
        auto medida = std::dynamic_pointer_cast<TMedidaDinamica>(e.objeto);
        if (medida && filtro(*medida))
            lista->setElemento(e.clave, medida);
    }
    return lista;
}

} // namespace

TListaPtr TConfiguracion::obtenerMedidasEstado(const TLista* listaMedidas)
{
    return filtrarMedidas(listaMedidas, [](const TMedidaDinamica& m) { return m.getEsEstado(); });
}

// This is not the full complement of obtenerMedidasEstado: a non-state measure whose unit has a
// name, for example "V", appears in neither list.
TListaPtr TConfiguracion::obtenerOtrasMedidas(const TLista* listaMedidas)
{
    return filtrarMedidas(listaMedidas, [](const TMedidaDinamica& m) {
        return !m.getEsEstado() && (!m.getUnidad() || m.getUnidad()->getNombre().isEmpty());
    });
}

// --- Parameter files ---------------------------------------------------------------------------------------

int32_t TConfiguracion::insertarDatosFicheroParametros(const TFicheroParametros& ficheroParametros)
{
    return TFicheroParametrosDAO::insertarDatosFicheroParametros(ficheroParametros);
}

QString TConfiguracion::obtenerCodigoFicheroParametros()
{
    return TFicheroParametrosDAO::obtenerCodigoFicheroParametros();
}

TListaPtr TConfiguracion::obtenerFicherosParametros(int32_t numInformes, int32_t idCliente,
                                                    int32_t idVehiculo)
{
    // The requested number is not passed to the DAO; the list is cut here instead. A negative
    // numInformes returns it whole, 0 gives an empty list, and 5 with three entries gives those
    // three, because std::min stops the loop at the end. A null list is passed on as null.
    TListaPtr todos = TFicheroParametrosDAO::obtenerFicherosParametros(0, idCliente, idVehiculo);
    if (!todos || numInformes < 0)
        return todos;
    auto primeros = std::make_shared<TLista>();
    for (int32_t i = 0; i < std::min(numInformes, todos->numElementos()); ++i)
        primeros->setElemento(todos->getClave(i), todos->getElemento(i));
    return primeros;
}

// --- Restart -----------------------------------------------------------------------------------------------

bool TConfiguracion::reiniciarAplicacion(const QString& nombreRTCom, int32_t contImagenes, int32_t numSesion)
{
    // The name is checked with its extension, in the form the new process receives it, and before
    // anything is changed: a refused name leaves the lock handle and the windows as they were.
    const QString fichero = nombreRTCom + QStringLiteral(".vtrx");
    if (!TGestionLog::esNombreRTComValido(fichero)) {
        registrarErrorConfiguracionServicios(QStringLiteral("reiniciarAplicacion"),
                       QStringLiteral("the trace name is not a file name"));
        return false;
    }
    // The handle of the VCI-sharing lock is given back before the new process wants it.
    Controlador_ = 0;
    // Actions set in accionesReinicio_ take precedence over the general widget hook. With neither
    // set, the restart goes on without hiding anything.
    if (accionesReinicio_.ocultarVentanas) {
        accionesReinicio_.ocultarVentanas();
    } else if (interfazWidgets().ocultarVentanas) {
        interfazWidgets().ocultarVentanas();
    }
    const QString programa = QCoreApplication::applicationFilePath();
    // The new process gets these by position: trace file, image counter, session number.
    const QStringList argumentos{fichero, QString::number(contImagenes), QString::number(numSesion)};
    const bool arrancado = accionesReinicio_.arrancar ? accionesReinicio_.arrancar(programa, argumentos)
                                                      : QProcess::startDetached(programa, argumentos);
    if (!arrancado) {
        registrarErrorConfiguracionServicios(QStringLiteral("reiniciarAplicacion"),
                       QStringLiteral("the program could not be started again"));
        return false;
    }
    // This comes after the start has succeeded, so a failed start never ends the running program.
    // quit() only asks the event loop to stop and then returns, so the caller still receives true
    // and continues for a while.
    if (accionesReinicio_.terminar)
        accionesReinicio_.terminar();
    else
        QCoreApplication::quit();
    return true;
}

QString TConfiguracion::getPathLQT() const
{
    QFile f(path_ + QStringLiteral("LQT.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // A path is short; more than this is not such a file.
    const QString texto = QString::fromLocal8Bit(f.read(64 * 1024));
    // Only the first character counts here, so "0" followed by a line break also yields "0". This
    // test must precede the length test, which would otherwise return the whole first line of a
    // longer text.
    if (texto.startsWith(QLatin1Char('0')))
        return QStringLiteral("0");
    // The length is that of the whole text, line breaks included, while only the first line is
    // returned. A text of three characters or fewer that does not begin with 0 counts as no path.
    if (texto.size() > 3)
        return texto.section(QRegularExpression(QStringLiteral("\r\n|\r|\n")), 0, 0);
    return QString();
}

} // namespace korvex

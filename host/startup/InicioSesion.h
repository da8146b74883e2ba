// The start-up of a session of the control: creates every manager of the other subsystems once, in the
// start order (cipher front end, rich-text writers, wait manager, database module, settings hub,
// application template, settings file, the VIN decoder in the North-American market, selection
// manager, technical information, session trace, classic communication facade, report builder, unit
// converter, runtime facade, adapter), opens the user database and the reference database of the
// requested language, tidies the session traces and creates the screens' frames. The objects live as
// long as this object and are removed with it; a failed start leaves nothing installed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TInicioConfiguracion;
class TAdaptadorActiveX;

class TInicioSesion {
public:
    using TLinea = std::function<void(const QString&)>;
    // The start's line, after "ATTENTION --> startKorvexTruck: ", when no main window exists to create
    // the frames on.
    static constexpr const char* kSinVentanaPrincipal =
        "frames and main frame controls have not been created: there is no main window";

    TInicioSesion();
    ~TInicioSesion();
    TInicioSesion(const TInicioSesion&) = delete;
    TInicioSesion& operator=(const TInicioSesion&) = delete;

    // The first start (language 97 already mapped): 1, -3 (a fallback language) or -1 (the installation
    // cannot be started; the block with its error line has been written). On 1 and -3 the stage lines
    // have been handed to `linea`, up to and including the configuration line.
    int32_t iniciar(const QString& path, int32_t language, bool nafta, QObject* formulario, const TLinea& linea);
    // A repeated start after -3: the language step alone; 1 or -3, -1 on a failure.
    int32_t cargarIdiomaInicio(int32_t language, const TLinea& linea);

    bool nafta() const { return nafta_; }
    QString nombreBDMant() const;
    TInicioConfiguracion& configuracion() { return *inicio_; }
    // The objects of the start, by class name, in the order they were created.
    const QStringList& creados() const { return creados_; }

    // The frames the start-up creates, in order; the North-American frames only in that market.
    static QStringList framesInicio(bool nafta);

private:
    struct Objetos;
    void desmontar();

    std::unique_ptr<TInicioConfiguracion> inicio_;
    std::unique_ptr<Objetos> o_;
    bool nafta_ = false;
    QStringList creados_;
};

} // namespace korvex

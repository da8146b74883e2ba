// Records of the workshop's company data and of the devices of a workshop network, as the user database
// keeps them (table TDB30 and the permission rows of TDB24). Plain records: no storage of their own.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

// Holds plain in-memory values for a company, its sharing permissions and the network device that
// ties the two together. The classes check nothing and touch no database: the DAOs fill them from
// rows and read them back through the getters. TDispositivoRed refers to the other two through
// shared pointers, so a change made through one holder is seen by every other holder of the same
// object. Texts may be held deciphered or in their stored enciphered form, and the record carries
// no mark of which, so the code that passes one on has to know.
class TDatosEmpresa {
public:
    TDatosEmpresa() = default;
    // The nine texts come in the order of columns FLD04 to FLD12 of TDB30, which is how
    // getDatosEmpresa passes them. They share one type, so swapped arguments still compile.
    // Currency, rate, taxes and logo keep their defaults until their setters run.
    TDatosEmpresa(const QString& nombre, const QString& telefono, const QString& fax, const QString& CP,
                  const QString& direccion, const QString& ciudad, const QString& email, const QString& web,
                  const QString& CIF)
        : nombre_(nombre), telefono_(telefono), fax_(fax), CP_(CP), direccion_(direccion), ciudad_(ciudad),
          email_(email), web_(web), CIF_(CIF)
    {
    }

    // The getters return references into the record: they show later setter calls and must not
    // outlive the object. Copy the value to keep it.
    const QString& getNombre() const { return nombre_; }
    const QString& getTelefono() const { return telefono_; }
    const QString& getFax() const { return fax_; }
    const QString& getCP() const { return CP_; }
    const QString& getDireccion() const { return direccion_; }
    const QString& getCiudad() const { return ciudad_; }
    const QString& getEmail() const { return email_; }
    const QString& getWeb() const { return web_; }
    const QString& getCIF() const { return CIF_; }
    const QString& getMoneda() const { return moneda_; }
    const QString& getNombreLogo() const { return nombreLogo_; }
    double getTasa() const { return tasa_; }
    double getImpuestos() const { return impuestos_; }
    // The logo's bytes; a null array when there is no logo.
    const QByteArray& getLogo() const { return logo_; }
    // Tests for null, not for emptiness: a non-null array of zero bytes still counts as a logo and
    // is stored as a value, while a default QByteArray is stored as NULL.
    bool tieneLogo() const { return !logo_.isNull(); }

    void setNombre(const QString& v) { nombre_ = v; }
    void setTelefono(const QString& v) { telefono_ = v; }
    void setFax(const QString& v) { fax_ = v; }
    void setCP(const QString& v) { CP_ = v; }
    void setDireccion(const QString& v) { direccion_ = v; }
    void setCiudad(const QString& v) { ciudad_ = v; }
    void setEmail(const QString& v) { email_ = v; }
    void setWeb(const QString& v) { web_ = v; }
    void setCIF(const QString& v) { CIF_ = v; }
    void setMoneda(const QString& v) { moneda_ = v; }
    void setNombreLogo(const QString& v) { nombreLogo_ = v; }
    void setTasa(double v) { tasa_ = v; }
    void setImpuestos(double v) { impuestos_ = v; }
    void setLogo(const QByteArray& v) { logo_ = v; }

private:
    QString nombre_, telefono_, fax_, CP_, direccion_, ciudad_, email_, web_, CIF_;
    // TDatosEmpresaDAO reads and writes moneda_ in FLD15 but does not touch nombreLogo_, so a logo
    // name does not survive a save and reload through it.
    QString moneda_, nombreLogo_;
    // Both amounts are stored as plain numbers in FLD14 and FLD16, even when the texts around them
    // are enciphered.
    double tasa_ = 0.0;
    double impuestos_ = 0.0;
    QByteArray logo_;
};
using TDatosEmpresaPtr = std::shared_ptr<TDatosEmpresa>;

// Sharing permissions of one device in one workshop network (a row of TDB24).
class TPermisos {
public:
    // Nine integers in the order of columns FLD02 to FLD10 of TDB24; the compiler cannot catch two
    // of them swapped. The two ids have no setters, so they stay fixed for the life of the record.
    TPermisos(int32_t idRed, int32_t idVenta, int32_t estadoRed, int32_t estadoClientes, int32_t estadoMarcas,
              int32_t estadoInformes, int32_t permiteClientes, int32_t permiteMarcas, int32_t permiteInformes)
        : idRed_(idRed), idVenta_(idVenta), estadoRed_(estadoRed), estadoClientes_(estadoClientes),
          estadoMarcas_(estadoMarcas), estadoInformes_(estadoInformes), permiteClientes_(permiteClientes),
          permiteMarcas_(permiteMarcas), permiteInformes_(permiteInformes)
    {
    }

    int32_t getIdRed() const { return idRed_; }
    int32_t getIdVenta() const { return idVenta_; }
    int32_t getEstadoRed() const { return estadoRed_; }
    int32_t getEstadoClientes() const { return estadoClientes_; }
    int32_t getEstadoMarcas() const { return estadoMarcas_; }
    int32_t getEstadoInformes() const { return estadoInformes_; }
    int32_t getPermiteClientes() const { return permiteClientes_; }
    int32_t getPermiteMarcas() const { return permiteMarcas_; }
    int32_t getPermiteInformes() const { return permiteInformes_; }
    int32_t getVisto() const { return visto_; }

    void setEstadoRed(int32_t v) { estadoRed_ = v; }
    void setEstadoClientes(int32_t v) { estadoClientes_ = v; }
    void setEstadoMarcas(int32_t v) { estadoMarcas_ = v; }
    void setEstadoInformes(int32_t v) { estadoInformes_ = v; }
    void setPermiteClientes(int32_t v) { permiteClientes_ = v; }
    void setPermiteMarcas(int32_t v) { permiteMarcas_ = v; }
    void setPermiteInformes(int32_t v) { permiteInformes_ = v; }
    void setVisto(int32_t v) { visto_ = v; }

private:
    int32_t idRed_, idVenta_, estadoRed_, estadoClientes_, estadoMarcas_, estadoInformes_;
    int32_t permiteClientes_, permiteMarcas_, permiteInformes_;
    // Not a constructor argument: it stays 0 unless setVisto runs, as TPermisosDAO does with
    // FLD11.
    int32_t visto_ = 0;
};
using TPermisosPtr = std::shared_ptr<TPermisos>;

// One device of the workshop network: its sale id, serial number, company data and permissions.
class TDispositivoRed {
public:
    // Both pointers are taken by value and moved in, so the device shares ownership with whoever
    // else holds them. Null is accepted here; insertarDatosEmpresa refuses a device without
    // company data.
    TDispositivoRed(int32_t idVenta, const QString& sn, TDatosEmpresaPtr datosEmpresa, TPermisosPtr permisos)
        : idVenta_(idVenta), sn_(sn), datosEmpresa_(std::move(datosEmpresa)), permisos_(std::move(permisos))
    {
    }

    int32_t getIdVenta() const { return idVenta_; }
    const QString& getSn() const { return sn_; }
    const TDatosEmpresaPtr& getDatosEmpresa() const { return datosEmpresa_; }
    const TPermisosPtr& getPermisos() const { return permisos_; }
    // Swaps the pointer and leaves the old record unchanged, so other holders of the previous
    // permissions do not see the new ones.
    void setPermisos(TPermisosPtr v) { permisos_ = std::move(v); }

private:
    int32_t idVenta_;
    QString sn_;
    TDatosEmpresaPtr datosEmpresa_;
    TPermisosPtr permisos_;
};
using TDispositivoRedPtr = std::shared_ptr<TDispositivoRed>;

} // namespace korvex

/*
 * Maps company records to TDB30 rows, with the same column order in reading, updating and
 * inserting. Each operation finds its database module when it runs, and reading and updating also
 * settle the cipher then, so one DAO object can be built before either is available. Standard
 * exceptions end as a warning plus null or -1 and do not reach the caller. Whether texts are
 * converted depends on the operation: reading and updating take a flag, inserting leaves them as
 * held.
 */
#include "foundation/records/GestionDatosEmpresa.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

// An invalid QVariant is stored as NULL, which getDatosEmpresa recognises with esNulo, so a
// missing logo is still missing after a reload.
QVariant valorLogo(const TDatosEmpresa& d)
{
    return d.tieneLogo() ? QVariant(d.getLogo()) : QVariant();
}

} // namespace

TDatosEmpresaDAO::TDatosEmpresaDAO(TDataModule_BD* modulo, TCifradoBD cifrado)
    : modulo_(modulo), cifrado_(std::move(cifrado))
{
}

// Prefers the module given at construction, then the running one. It throws when neither exists,
// so call it inside a try block.
TDataModule_BD& TDatosEmpresaDAO::modulo() const
{
    TDataModule_BD* m = modulo_ ? modulo_ : TDataModule_BD::instancia();
    if (!m)
        throw EKorvex("No database module");
    return *m;
}

// Null means either no row or a failed read; only the failure leaves a warning. If several rows
// share the sale id, the one with the lowest FLD01 is used.
TDatosEmpresaPtr TDatosEmpresaDAO::getDatosEmpresa(int32_t idVenta, bool sinDescifrar) const
{
    try {
        const TCifradoBD cifrado = TCifradoBD::oDeEncriptacion(cifrado_);
        // The cipher is required only when texts are to be deciphered, so a raw read works without
        // one.
        if (!sinDescifrar && !cifrado.disponible())
            throw EKorvex("No database cipher");
        const TConsultaBDPtr q = modulo().realizar_ConsultaBDMant(
            QStringLiteral(
                "SELECT FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14, FLD15, "
                "FLD16 FROM TDB30 WHERE FLD02 = ? ORDER BY FLD01 LIMIT 1"),
            {idVenta});
        if (q->eof())
            return nullptr;
        // Indexes follow the SELECT list: 0 to 8 are the constructor's texts, 9 is the logo, 10
        // the rate, 11 the currency and 12 the taxes.
        auto texto = [&](int i) {
            return sinDescifrar ? q->asString(i) : cifrado.desencriptar(q->asString(i));
        };
        auto d = std::make_shared<TDatosEmpresa>(texto(0), texto(1), texto(2), texto(3), texto(4), texto(5),
                                                 texto(6), texto(7), texto(8));
        if (!q->esNulo(9))
            d->setLogo(q->asBlob(9));
        d->setTasa(q->asFloat(10));
        d->setMoneda(texto(11));
        d->setImpuestos(q->asFloat(12));
        return d;
    } catch (const std::exception& e) {
        avisoBD() << "company data: read failed:" << e.what();
        return nullptr;
    }
}

// Overwrites every listed column, so a record without a logo clears the stored one. To change a
// single field, read the record first, alter it and write it all back.
int32_t TDatosEmpresaDAO::actualizarDatosEmpresa(int32_t idVenta, const QString& sn, bool cifrar,
                                                 const TDatosEmpresa& d) const
{
    try {
        const TCifradoBD cifrado = TCifradoBD::oDeEncriptacion(cifrado_);
        if (cifrar && !cifrado.disponible())
            throw EKorvex("No database cipher");
        auto texto = [&](const QString& s) { return cifrar ? cifrado.encriptar(s) : s; };
        // The sale id is bound last because its question mark is in the WHERE clause, after the
        // fourteen assigned columns.
        const TEjecucionBD r = modulo().realizar_InsercionBDMant(
            QStringLiteral(
                "UPDATE TDB30 SET FLD03=?, FLD04=?, FLD05=?, FLD06=?, FLD07=?, FLD08=?, FLD09=?, FLD10=?, "
                "FLD11=?, FLD12=?, FLD13=?, FLD14=?, FLD15=?, FLD16=? WHERE FLD02=?"),
            {sn, texto(d.getNombre()), texto(d.getTelefono()), texto(d.getFax()), texto(d.getCP()),
             texto(d.getDireccion()), texto(d.getCiudad()), texto(d.getEmail()), texto(d.getWeb()),
             texto(d.getCIF()), valorLogo(d), d.getTasa(), texto(d.getMoneda()), d.getImpuestos(), idVenta});
        return r ? 1 : -1;
    } catch (const std::exception& e) {
        avisoBD() << "company data: update failed:" << e.what();
        return -1;
    }
}

// Does no enciphering: plain texts passed here would be stored plain, and a later deciphering read
// expects the stored form.
int32_t TDatosEmpresaDAO::insertarDatosEmpresa(const TDispositivoRed& dispositivo) const
{
    try {
        const TDatosEmpresaPtr& d = dispositivo.getDatosEmpresa();
        if (!d)
            throw EKorvex("No company data");
        const TEjecucionBD r = modulo().realizar_InsercionBDMant(
            QStringLiteral(
                "INSERT INTO TDB30 (FLD02,FLD03,FLD04,FLD05,FLD06,FLD07,FLD08,FLD09,FLD10,FLD11,FLD12,FLD13,"
                "FLD14,FLD15,FLD16) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {dispositivo.getIdVenta(), dispositivo.getSn(), d->getNombre(), d->getTelefono(), d->getFax(),
             d->getCP(), d->getDireccion(), d->getCiudad(), d->getEmail(), d->getWeb(), d->getCIF(),
             valorLogo(*d), d->getTasa(), d->getMoneda(), d->getImpuestos()});
        return r ? 1 : -1;
    } catch (const std::exception& e) {
        avisoBD() << "company data: insert failed:" << e.what();
        return -1;
    }
}

int32_t TDatosEmpresaDAO::borrarDatosEmpresa() const
{
    try {
        // Uses the call for the temporary database, unlike the other operations. The statement has
        // no WHERE, so sending it to the user database would remove all its company rows.
        return modulo().realizar_BorradoBDMantTemp(QStringLiteral("DELETE FROM TDB30")) ? 1 : -1;
    } catch (const std::exception& e) {
        avisoBD() << "company data: delete failed:" << e.what();
        return -1;
    }
}

} // namespace korvex

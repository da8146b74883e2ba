/*
 * Turns the decoder server's text table into name and value lines or a one-line description.
 * DecodeVIN must run before GetAllValues, which returns the table as a whole; LectorTabla then
 * walks it two cells per row, for as many rows as contarFilas gives. One shared instance serves
 * the program and may be replaced or removed while it runs.
 */
#include "catalogue/vin/Gestion_VINDecoder.h"

#include "foundation/utils/Clock.h"

#include "catalogue/vin/Unit_VINDAO.h"

namespace korvex {

namespace {

// Walks a value table cell by cell: a cell ends at a TAB (passed as one character), a CR (passed with
// the LF after it) or the end of the text (where the walk stays).
class LectorTabla {
public:
    // Keeps a reference, not a copy, so the text must outlive the reader.
    explicit LectorTabla(const QString& texto) : texto_(texto) {}

    QString celda()
    {
        const qsizetype inicio = pos_;
        while (pos_ < texto_.size() && texto_[pos_] != QLatin1Char('\t') && texto_[pos_] != QLatin1Char('\r'))
            ++pos_;
        const QString c = texto_.mid(inicio, pos_ - inicio);
        // A CR skips two characters, which could pass the end when the text stops right after it;
        // the clamp below keeps the position valid. At the end each further call returns an empty
        // cell.
        if (pos_ < texto_.size())
            pos_ += texto_[pos_] == QLatin1Char('\t') ? 1 : 2;
        if (pos_ > texto_.size())
            pos_ = texto_.size();
        return c;
    }

private:
    const QString& texto_;
    qsizetype pos_ = 0;
};

TGestion_VINDecoderPtr& instancia()
{
    static TGestion_VINDecoderPtr decoder;
    return decoder;
}

bool decodificado(int32_t estado)
{
    return estado == 0 || estado == 12 || estado == 13;
}

// The decoder server, its current year from the clock service.
vin::IVinDecoderPtr servidorConReloj()
{
    auto servidor = std::make_unique<vin::VinPower>();
    // The server receives a function instead of a number, so each call reads the clock anew and a
    // change of year needs no restart.
    servidor->setAnioActual([] { return Clock::current()->now().date().year(); });
    return servidor;
}

} // namespace

TGestion_VINDecoder::TGestion_VINDecoder(const QString& path)
    : TGestion_VINDecoder(servidorConReloj(), path)
{
}

TGestion_VINDecoder::TGestion_VINDecoder(vin::IVinDecoderPtr servidor, const QString& path)
    : VinPower_(std::move(servidor))
{
    if (VinPower_->errorNumber() == 53)
        VinPower_->setDataFolder(path);
    VinPower_->setCheckDigit(-1);
    QStringList descartada;
    obtenerVINDATA(QString(), descartada);
}

int32_t TGestion_VINDecoder::contarFilas(const QString& texto)
{
    // An empty text counts as one row, and a closing CR LF adds an empty last row. "A\t1\r\nB\t2"
    // has one pair and gives 2.
    return int32_t(texto.count(QStringLiteral("\r\n"))) + 1;
}

int32_t TGestion_VINDecoder::obtenerVINDATA(const QString& VIN, QStringList& VinInfo)
{
    QString valores;
    const int32_t estado = VinPower_->DecodeVIN(VIN, valores);
    const QString mensaje = decodificado(estado) ? valores : VinPower_->Get_DecodeStatusMsg(estado);
    const QString tabla = VinPower_->GetAllValues(0, false);
    VinInfo.clear();
    bool fallo = false;
    LectorTabla lector(tabla);
    const int32_t filas = contarFilas(tabla);
    for (int32_t i = 0; i < filas; ++i) {
        VinInfo << lector.celda();
        const QString valor = lector.celda();
        // The server reports an error as a table consisting of nothing but kErrorObjeto. That text
        // stays as the name line and `mensaje` takes the place of the missing value, so the list
        // still alternates names and values.
        if (i == 0 && tabla == QLatin1String(kErrorObjeto)) {
            VinInfo << mensaje;
            fallo = true;
        } else {
            VinInfo << valor;
        }
    }
    return fallo ? -1 : 1;
}

QString TGestion_VINDecoder::obtenerSeleccion(const QString& VIN)
{
    // Every call describes this VIN alone: a row the table lacks leaves its field empty.
    tipoVehiculoVIN_.clear();
    marcaVIN_.clear();
    modeloVIN_.clear();
    yearVIN_.clear();

    QString valores;
    VinPower_->DecodeVIN(VIN, valores);
    const QString tabla = VinPower_->GetAllValues(0, false);
    QString descripcion;
    LectorTabla lector(tabla);
    const int32_t filas = contarFilas(tabla);
    for (int32_t i = 0; i < filas; ++i) {
        const QString nombre = lector.celda();
        const QString valor = lector.celda();
        // The description follows the order of the table's rows: Make "A", Model "B", Engine Type
        // "C" give "A B, engine:C" after trimming. Vehicle type and year only set their fields. An
        // error table matches no name, so the description and all four fields stay empty.
        if (nombre == QLatin1String("Make")) {
            descripcion += QLatin1Char(' ') + valor;
            marcaVIN_ = valor;
        } else if (nombre == QLatin1String("Model")) {
            descripcion += QLatin1Char(' ') + valor;
            modeloVIN_ = valor;
        } else if (nombre == QLatin1String("Engine Type")) {
            descripcion += QStringLiteral(", engine:") + valor;
        } else if (nombre == QLatin1String("Vehicle Type")) {
            tipoVehiculoVIN_ = valor;
        } else if (nombre == QLatin1String("Model Year")) {
            yearVIN_ = valor;
        }
    }
    return descripcion.trimmed();
}

TGestion_VINDecoder* gestionVINDecoder()
{
    // The plain pointer does not keep the decoder alive; fetch it again for each use, since
    // establecerGestionVINDecoder may release the object.
    return instancia().get();
}

void establecerGestionVINDecoder(TGestion_VINDecoderPtr decoder)
{
    instancia() = std::move(decoder);
}

TGestion_VINDecoder* iniciarGestionVINDecoder(bool nafta, const QString& path)
{
    establecerGestionVINDecoder(nafta ? std::make_shared<TGestion_VINDecoder>(
                                            path + QLatin1String(TGestion_VINDecoder::kCarpetaDatos))
                                      : nullptr);
    return gestionVINDecoder();
}

std::function<QString(const QString& VIN)> descripcionVIN(bool VINPlantilla, bool VINEU)
{
    if (VINPlantilla && gestionVINDecoder())
        return [](const QString& VIN) {
            // The decoder is looked up again at each call because it may have been removed since
            // the function was handed out; the local decoding then steps in.
            TGestion_VINDecoder* d = gestionVINDecoder();
            return d ? d->obtenerSeleccion(VIN) : TVINDAO::obtenerSeleccionLigth(VIN);
        };
    if (VINEU)
        return [](const QString& VIN) { return TVINDAO::obtenerSeleccionLigth(VIN); };
    return {};
}

} // namespace korvex

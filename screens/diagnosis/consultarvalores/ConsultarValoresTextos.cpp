// What the live-values screen hands over as text, read from what it shows only: the host's live values
// (the Store button), the time-profile values (the window's time-profile button) and the step summary the
// function-groups screen collects for the graph screen and the reports.
#include "screens/diagnosis/consultarvalores/Frame_ConsultarValores.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/diagnosis/medirvalores/TextoHost.h"
#include "screens/overview/displaylib/Unit_PanelInstrumentosVirtuales.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include "controls/grids/Unit_AdvListGrid.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <exception>

namespace korvex {

// Layouts 1 and 3 read the grid when it holds rows and fall back to the panels otherwise; layout 7
// reads the instrument panels alone. Under another layout the list stays empty and textoHost()
// receives no entries.
QString TFrame_ConsultarValores::obtenerValores()
{
    QList<QStringList> entradas;
    if (tipoGrafico_ == 1 || tipoGrafico_ == 3) {
        if (gridValores_->countObjetos() > 0) {
            for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
                const TAdvObjetoGridPtr f = gridValores_->getObjeto(r);
                // Column 1 is left out because it carries the help button, not a value. Columns 0,
                // 2, 3 and 4 are the name, the value, the minimum and the maximum, as the row
                // methods of the frame fill them.
                entradas << QStringList{f->getValor(0), f->getValor(2), f->getValor(3), f->getValor(4)};
            }
        } else {
            for (QWidget* w : panelesValores_) {
                // A plain value panel gives two fields and an instrument four, so the entries of
                // one list can differ in length.
                if (auto* p = qobject_cast<TPanel_ConsultaValores*>(w))
                    entradas << QStringList{p->getNombre(), p->getValor()};
                else if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                    entradas << QStringList{iv->getNombre(), iv->getValor(), iv->getValorMinimo(), iv->getValorMaximo()};
            }
        }
    } else if (tipoGrafico_ == 7) {
        for (QWidget* w : panelesValores_)
            if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                entradas << QStringList{iv->getNombre(), iv->getValor(), iv->getValorMinimo(), iv->getValorMaximo()};
    }
    return diagnosis::textoHost(entradas);
}

// Besides returning the text, this sets medidasGraficables_: it starts at false and turns true
// once one entry has a unit. A caller that needs the flag must run this method first, and the flag
// describes the last run.
QString TFrame_ConsultarValores::obtenerValoresTimeProfile()
{
    medidasGraficables_ = false;
    QString texto;
    int32_t n = 1;
    // One entry is seven fields (number, name, value, unit, minimum, maximum, unit mark) closed by
    // "|". The number starts at 1 and grows with each call, so the second measurement, with the
    // unit "bar", begins with 2 and ends with the mark 1; without a unit it would end with 0.
    auto entrada = [&](const QString& nombre, QString valor, const QString& unidad, const QString& minimo,
                       const QString& maximo) {
        const bool conUnidad = !unidad.isEmpty();
        medidasGraficables_ = medidasGraficables_ || conUnidad;
        const QStringList campos{QString::number(n++), nombre,  valor, unidad, minimo, maximo,
                                 conUnidad ? QStringLiteral("1") : QStringLiteral("0")};
        texto += diagnosis::textoHost({campos}) + QLatin1Char('|');
    };
    // Grid rows need their dashes and plus sign removed below, while the instrument panels hand
    // over a value already split from its unit.
    if (!instrumentosActivos()) {
        for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
            const TAdvObjetoGridPtr f = gridValores_->getObjeto(r);
            // Column 5 is the number kept apart from the text shown in column 2, and column 6 its
            // unit. A placeholder of three or five dashes becomes an empty field and "+12.5"
            // becomes "12.5".
            QString v = f->getValor(5);
            if (v == QLatin1String("---") || v == QLatin1String("-----"))
                v.clear();
            v.remove(QLatin1Char('+'));
            entrada(f->getValor(0), v, f->getValor(6), f->getValor(3), f->getValor(4));
        }
    } else {
        for (QWidget* w : panelesValores_)
            if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                entrada(iv->getNombre(), iv->getValorSinUnidad(), iv->getNombreUnidad(), iv->getValorMinimo(),
                        iv->getValorMaximo());
    }
    return texto;
}

// Texts come first, chosen by layout, then the measurements. The step is filled in place, so an
// exception leaves it with what had been written up to then and goes no further than this method.
void TFrame_ConsultarValores::obtenerValoresPaso(const TPasoResumenPtr& paso)
{
    if (!paso)
        return;
    try {
        // An empty message changes nothing, so a header without text is not put into the step.
        auto mensaje = [&] {
            const QString t = richEdit_->toPlainText();
            if (t.trimmed().isEmpty())
                return;
            paso->setCabText(headerMensaje_->Caption());
            paso->setText(t);
        };
        // The entry goes to the second text slot when the message has already taken the first, as
        // in layouts 10 and 11; layout 5 has no message and uses the first slot.
        auto edicion = [&](bool segunda) {
            const QString cab = diagnosis::mensaje(QStringLiteral("Mensaje_CabEdit"));
            if (segunda) {
                paso->setCabText2(cab);
                paso->setText2(labelTextoEdicion_->text());
                paso->setTextValue2(editEdicion_->text());
            } else {
                paso->setCabText(cab);
                paso->setText(labelTextoEdicion_->text());
                paso->setTextValue(editEdicion_->text());
            }
        };
        // Whether the measurements follow the texts. Layouts 5 and 99 and the codes without a case
        // turn it off and leave the step with its texts alone.
        bool valores = true;
        switch (tipoGrafico_) {
        case 1:
        case 7:
        case 8: break;
        case 2:
        case 3: mensaje(); break;
        case 4: paso->setText(labelProcesando_->text().trimmed()); break;
        case 5:
            edicion(false);
            valores = false;
            break;
        case 10:
        case 11:
            mensaje();
            edicion(true);
            break;
        case 16:
        case 17:
            mensaje();
            paso->setText2(labelProcesando_->text().trimmed());
            break;
        case 99:
            paso->setText(textRunning_.trimmed());
            valores = false;
            break;
        default: valores = false; break;
        }
        if (!valores)
            return;
        if (gridValores_->countObjetos() > 0) {
            for (int32_t r = 1; r <= gridValores_->countObjetos(); ++r) {
                const TAdvObjetoGridPtr f = gridValores_->getObjeto(r);
                // Rows of representation 4 or 5 are passed over when the step has a graph. A
                // classic row carries a TDatoObject instead, so the cast gives null and the row is
                // added.
                const auto m = std::dynamic_pointer_cast<TMedidaDataCom>(f->getObjeto(0));
                if (m && (m->getIdRepresentacion() == 4 || m->getIdRepresentacion() == 5) && paso->getGrafica())
                    continue;
                paso->addMedida(f->getValor(0), f->getValor(2), f->getValor(3), f->getValor(4));
            }
        } else if (existenPaneles_) {
            // The style changes only when there is a panel to list; an empty list leaves the
            // step's style as it was.
            if (!panelesValores_.empty())
                paso->setStyle(TPasoStyle::psPaneles);
            for (QWidget* w : panelesValores_) {
                // Panels are listed without limits: the minimum and maximum stay empty here,
                // unlike those of the grid rows.
                if (auto* p = qobject_cast<TPanel_ConsultaValores*>(w))
                    paso->addMedida(p->getNombre(), p->getValor(), QString(), QString());
                else if (auto* iv = qobject_cast<TPanel_InstrumentosVirtuales*>(w))
                    paso->addMedida(iv->getNombre(), iv->getValor(), QString(), QString());
            }
        }
        // The step graph's curve panels join here once the graph page builds them.
    } catch (const std::exception&) {
    }
}

} // namespace korvex

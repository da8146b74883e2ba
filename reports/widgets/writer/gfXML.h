// The document writer: builds one document of the system's XML format at a time, page by page. Every
// flow component measures the height it takes when drawn before it is added; one that would pass the
// bottom of the page opens a new page first, which starts with the page header of the document's kind
// (0 report with the workshop's logo header, 1 parameter sheet without header, 2 graph report with
// coloured title lines). The writer also merges two documents and saves and opens stored report files,
// enciphered as a whole. User-interface thread only; not re-entrant.
//
// Every inserter returns false when anything failed and leaves what it had written; one whose texts hold
// a character XML 1.0 cannot hold answers false before it changes anything, so the document stays
// well-formed.
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "reports/format/ArbolXML.h"
#include "reports/widgets/writer/MedidorTexto.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace korvex {

class TgfXML {
public:
    // The page limit: a running height above it opens the next page.
    static constexpr int32_t kLimitePagina = 2110;
    // The footers start on a new page when the running height is above this.
    static constexpr int32_t kLimitePie = 1820;
    static constexpr int32_t kAltoInicioPagina = 100;
    static constexpr int32_t kAnchoMedida = 1323;
    static constexpr int32_t kAltoImagenCabecera = 70;
    static constexpr int32_t kAnchoImagenCabecera = 201;

    // Measures with the foundation's text utilities.
    TgfXML();
    // Measures with `medidor`.
    explicit TgfXML(std::unique_ptr<IMedidorTexto> medidor);
    ~TgfXML();
    TgfXML(const TgfXML&) = delete;
    TgfXML& operator=(const TgfXML&) = delete;

    // --- The document under construction.
    // Its root "CT"; null before crearFicheroXML and after terminar.
    const TElementoXML* XMLDoc() const { return XMLDoc_.get(); }
    // Its XML text, as a memory stream holds it. Throws EKorvex without a document.
    QByteArray guardarXML() const;

    // Discards any document and starts one of kind `tipoFichero` with page 1. Throws on failure.
    void crearFicheroXML(int32_t tipoFichero);
    bool insertarNuevaPagina(int32_t orden, int32_t alturaPrimerElemento);
    void empezarPagina(int32_t alturaID, int32_t alturaPrimerElemento);
    // Page-header data of report documents. The lists are copied: what the caller does with its lists
    // afterwards does not change the headers.
    void obtenerDatosCabecera(const QByteArray& logoEmpresa, int32_t altoLogoEmpresa, int32_t anchoLogoEmpresa,
                              const std::optional<QStringList>& datosUsuario,
                              const std::optional<QStringList>& datosLink, const QString& datosInforme,
                              const QString& datosUsuarioLogin);
    // Header data of graph reports (colours as 32-bit 0x00BBGGRR values).
    void obtenerDatosCabeceraKorvex(const QStringList& textoCabecera1, const QStringList& valoresCabecera,
                                    TColor colorTextoCabecera1, TColor colorRellenoCabecera);
    void establecerColores(TColor colorNaranja, TColor colorCabeceraInforme);

    // --- Measuring (Arial at round(tamTexto x factor) points, halves to even).
    int32_t altoTextoAjustado(const QString& texto, int32_t tamTexto, double factor) const;
    int32_t altoLinea(int32_t tamTexto, double factor) const;
    int32_t altoLineaTexto(const QString& texto, int32_t tamTexto, double factor) const;
    int32_t altoFilaTabla(const QStringList& textosLinea, int32_t tamTexto, bool negrita, double factor,
                          int32_t tipoLinea) const;

    // --- Texts and spaces.
    bool insertarComponenteTexto(const QString& texto, int32_t tipo, int32_t alineacionTexto, int32_t tamTexto,
                                 bool negrita, bool subrayado, bool cursiva);
    bool insertarComponenteEspaciado(int32_t tamEspaciado, int32_t tipoEspaciado);

    // --- Page header, rules and table lines.
    bool insertarComponenteLineaNaranja(int32_t tipoLinea, const QString& color, int32_t x, int32_t y);
    bool insertarComponenteCabecera(const QByteArray& imagenQuorvin, const QByteArray& LogoEmpresa,
                                    int32_t altoImagenQuorvin, int32_t anchoImagenQuorvin, int32_t altoLogoEmpresa,
                                    int32_t anchoLogoEmpresa, const QStringList* datosUsuario,
                                    const QStringList* datosLink);
    bool insertarComponenteLinea(int32_t tipoLinea, const QString& colorRelleno, int32_t alineacionTexto,
                                 int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                 const QStringList& textosLinea, const QString& colorFuente, int32_t sangria);

    // --- Special lines and cells.
    bool insertarComponenteLineaEspecial(int32_t tipoLinea, const QString& colorRelleno, int32_t alineacionTexto,
                                         int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                         const QString& textoLinea, const QString& colorFuente,
                                         int32_t identificadorNodo);
    bool insertarComponenteLineaCelda(int32_t tipoLinea, const QString& color, int32_t x, int32_t y, bool bajar,
                                      int32_t alineacionTexto, int32_t tamTexto, bool negrita, bool subrayado,
                                      bool cursiva, const QString& textosLinea, int32_t valign,
                                      int32_t identificadorNodo);
    bool insertarComponenteCelda(int32_t tipoLinea, int32_t top, int32_t bottom, const QString& color, int32_t x,
                                 int32_t y, bool bajar, int32_t alineacionTexto, int32_t tamTexto, bool negrita,
                                 bool subrayado, bool cursiva, const QString& textosLinea, int32_t valign);

    // --- Titles, picture rows, footers and the document markers.
    bool insertarComponenteTitulo(const QString& titulo, int32_t tipo, int32_t alineacionTexto, int32_t tamTexto,
                                  bool negrita, bool subrayado, bool cursiva);
    bool insertarComponenteEspaciadoPie(int32_t tamEspaciado);
    bool insertarComponenteTextoImagen(const QString& imagen, const QString& texto, int32_t alineacionTexto,
                                       int32_t tamTexto, bool negrita, bool subrayado, bool cursiva,
                                       int32_t altoImagen, int32_t anchoImagen, int32_t alineacionImagen,
                                       int32_t espaciadoImagen, bool plantillaZerod, int32_t top, int32_t left);
    bool insertarComponenteTabla2Columnas(const QString& primerTexto, const QString& segundoTexto,
                                          int32_t alineacionTexto, int32_t tamTexto, bool negrita, bool subrayado,
                                          bool cursiva);
    // `color` and `colorLinea` have no effect.
    bool insertarPieInformeKorvex(const QString& textoRemarks, const QString& textoSignature,
                                  const QString& textoDate, const QString& color, const QString& colorLinea,
                                  int32_t valign);
    // `color` and `colorLinea` have no effect: the colours are those of establecerColores.
    bool insertarPieInforme(const QString& textoSello, const QString& textoFirmaCliente, const QString& textoHoras,
                            const QString& textoPrecioHora, const QString& textoNeto, const QString& textoIva,
                            const QString& textoTotal, const QString& horas, const QString& precioHora,
                            const QString& neto, const QString& iva, const QString& total, const QString& color,
                            const QString& colorLinea, int32_t valign);
    // "value1" to "value18", in order.
    bool insertarInformacionAdicional(const std::array<QString, 18>& valores);
    bool insertarInformacionGrafica(const QString& texto);

    // --- Whole documents.
    // The first document with the pages of the second appended and numbered after its own; nothing on
    // any failure.
    std::optional<QByteArray> unificarComunicados(const QByteArray& stream1, const QByteArray& stream2);
    // Writes the document under construction enciphered; false when the path is refused or the
    // enciphered file was not written.
    bool saveXML(const QString& fileName);
    // Opens a stored report: 1 opened, -2 no such file, -1 any other failure (a refused path too).
    int32_t abrirXML_Informe(const QString& path);
    // The opened stored report's root "CT", which the report builder reads and changes; null when none
    // is open.
    TElementoXML* xmlDoc_Informe() { return xmlDoc_Informe_.get(); }
    bool saveXML_Informe(const QString& fileName);
    int32_t terminarInforme();

    // Ends the writer: releases the document. 1, -1 on failure.
    int32_t terminar();

    // --- State.
    int32_t getAltoInfoDiag() const { return altoInfoDiag; }
    void setAltoInfoDiag(int32_t valor) { altoInfoDiag = valor; }
    int32_t getOrdenPagina() const { return ordenPagina; }
    int32_t getTipoFichero() const { return tipoFichero; }

private:
    QFont fuente(int32_t tamTexto, double factor, bool negrita = false) const;
    int32_t idioma() const;
    // The last page of "documento": null when there is no page; throws when there is no "documento".
    TElementoXML* ultimaPagina();
    TElementoXML* primeraPagina();
    TElementoXML& anadirIdioma(TElementoXML& padre, const QString& texto);
    bool cabeceraKorvex();
    void cabeceraInforme();

    std::unique_ptr<IMedidorTexto> medidor_;
    std::unique_ptr<TElementoXML> XMLDoc_;
    std::optional<QStringList> datosUsuario;
    std::optional<QStringList> datosLink;
    QString logo;
    int32_t altoLogoEmpresa = 0;
    int32_t anchoLogoEmpresa = 0;
    QString datosInforme;
    QString colorNaranja;
    QString colorCabeceraInforme;
    int32_t tipoFichero = 0;
    QString datosUsuarioLogin;
    std::optional<QStringList> textoCabecera1;
    TColor colorTextoCabecera1 = 0;
    TColor colorRellenoCabecera = 0;
    std::optional<QStringList> valoresCabecera;
    int32_t altoInfoDiag = 0;
    int32_t ordenPagina = 0;
    std::unique_ptr<TElementoXML> xmlDoc_Informe_;
};

} // namespace korvex

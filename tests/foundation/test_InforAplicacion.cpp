/*
 * Checks the table that links the names used in a template to the fields of a TInforAplicacion
 * record. Each row carries the template's spelling, the field's name, the kind of conversion, and
 * a way to write the field as text and to set it from text. The tests go from an all-zero record
 * to the table's names, then push a distinct value per row out to text and back into a second
 * record. Last come the texts that the conversions accept or refuse. A refused value throws
 * EKorvex, while an unknown name just returns false.
 */
#include "foundation/types/EKorvex.h"
#include "foundation/template/InforAplicacion.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace korvex;

TEST(InforAplicacion, NewRecordIsAllZeroFalseEmpty)
{
    // There are no braces here, so the zeros and false values have to come from the type's own
    // initialisers.
    const TInforAplicacion r;
    EXPECT_EQ(r.id, 0);
    EXPECT_TRUE(r.titulo.isEmpty());
    EXPECT_FALSE(r.VIN);
    EXPECT_EQ(r.color, 0);
    EXPECT_TRUE(r.OrdenTrailerFabricantes.isEmpty());
    EXPECT_FALSE(r.mostrarIN);
}

TEST(InforAplicacion, TableHasEveryFieldOnceWithItsTemplateName)
{
    const auto& tabla = camposInforAplicacion();
    ASSERT_EQ(tabla.size(), 112u);
    // A set drops duplicates, so 112 rows that still give 112 entries prove that no template name
    // occurs twice.
    QSet<QString> nombres;
    for (const auto& fila : tabla)
        nombres.insert(fila.nombrePlantilla);
    EXPECT_EQ(nombres.size(), 112);

    // Names that differ from their fields, spelt as the template spells them.
    const std::pair<const char*, const char*> casos[] = {
        {"NombreFuente", "NameFuente"},
        {"HZTSynchro", "HZT Synchro"},
        {"mostrarTDTNoVisibles", "MostrarTDTNoVisbles"},
        {"color", "ColorPrimario"},
        {"modoUSB", "USB"},
        {"mostrarControlVersiones", "ControlVariantes"},
        {"mostrarFB", "MostrarFacebook"},
        {"mostrarIN", "MostrarLinkedin"},
        {"configuracionAvanzada", "ConfiguracionAvanzada"},
        {"colorInfoYellow", "colorInfoYellow"},
    };
    for (const auto& [campo, nombre] : casos) {
        const TCampoInforAplicacion* fila = buscarCampoInforAplicacion(QString::fromLatin1(nombre));
        // An assertion rather than an expectation, because the next check reads through the
        // pointer.
        ASSERT_NE(fila, nullptr) << nombre;
        EXPECT_STREQ(fila->campo, campo);
    }
    // The first and last rows pin both ends of the table's order.
    EXPECT_EQ(tabla.front().nombrePlantilla, "Id");
    EXPECT_EQ(tabla.back().nombrePlantilla, "MostrarLinkedin");
    EXPECT_EQ(buscarCampoInforAplicacion("titulo"), nullptr); // case-sensitive
}

TEST(InforAplicacion, EveryFieldRoundTripsThroughItsTemplateText)
{
    // Give every field a value of its own, write it as template text, read it into a new record.
    TInforAplicacion origen;
    // The row number feeds the values, so a value that lands in another text, number or list field
    // shows up in the final comparison.
    int n = 1;
    for (const auto& fila : camposInforAplicacion()) {
        QString valor;
        switch (fila.conversion) {
        case TConversionCampo::Texto:
            valor = QStringLiteral("text %1 ñ").arg(n);
            break;
        case TConversionCampo::Entero:
        case TConversionCampo::Color:
            // Row 1 gives 1 * 1000 - 7 = 993, which is the id expected below.
            valor = QString::number(n * 1000 - 7);
            break;
        case TConversionCampo::Verdad:
            valor = n % 2 ? "1" : "0";
            break;
        case TConversionCampo::ListaEnteros:
            valor = QStringLiteral("%1,-2,3").arg(n);
            break;
        }
        fila.asignar(origen, valor);
        ++n;
    }
    TInforAplicacion copia;
    // The copy is filled by name lookup, not through the row itself, so this also proves that each
    // name leads back to its own field.
    for (const auto& fila : camposInforAplicacion())
        ASSERT_TRUE(asignarCampoInforAplicacion(copia, fila.nombrePlantilla, fila.texto(origen)));
    EXPECT_EQ(copia, origen);
    EXPECT_EQ(origen.titulo, "text 2 ñ");
    EXPECT_EQ(origen.id, 993);
    // The list field is row 86, hence 86 as its first number; adding or moving a row before it
    // changes this expectation.
    EXPECT_EQ(origen.OrdenTrailerFabricantes, (QList<int32_t>{86, -2, 3}));
}

TEST(InforAplicacion, Conversions)
{
    struct Caso {
        const char* nombre;
        const char* valor;
        bool ok;
    };
    // Decimal numbers must fit in a signed 32-bit integer, but hexadecimal ones may use all 32
    // bits. Spaces are refused, even after a comma in a list, and an empty list text is an error.
    // Text and truth fields take whatever they are given.
    const Caso casos[] = {
        {"Id", "42", true},
        {"Id", "-42", true},
        {"Id", "+7", true},
        {"Id", "$1F", true},
        {"Id", "0x1f", true},
        {"Id", "", false},
        {"Id", "12a", false},
        {"Id", " 1", false},
        {"Id", "$", false},
        {"Id", "1.5", false},
        {"Id", "2147483648", false},
        {"Id", "-2147483648", true},
        {"ColorPrimario", "$FF00000F", true},
        {"ColorPrimario", "$100000000", false},
        {"OrdenTrailerFabricantes", "7", true},
        {"OrdenTrailerFabricantes", "1,2,3", true},
        {"OrdenTrailerFabricantes", "", false},
        {"OrdenTrailerFabricantes", "1,,2", false},
        {"OrdenTrailerFabricantes", "1, 2", false},
        {"OrdenTrailerFabricantes", "1,x", false},
        {"VIN", "anything", true},
        {"Titulo", "", true},
    };
    for (const Caso& c : casos) {
        TInforAplicacion r;
        if (c.ok)
            EXPECT_NO_THROW(asignarCampoInforAplicacion(r, c.nombre, c.valor)) << c.nombre << " " << c.valor;
        else
            EXPECT_THROW(asignarCampoInforAplicacion(r, c.nombre, c.valor), EKorvex)
                << c.nombre << " " << c.valor;
    }

    TInforAplicacion r;
    asignarCampoInforAplicacion(r, "Id", "$1F");
    EXPECT_EQ(r.id, 31);
    asignarCampoInforAplicacion(r, "ColorPrimario", "$FF00000F");
    // The top bit is set, so the colour is stored as a negative number, -16777201.
    EXPECT_EQ(r.color, int32_t(0xFF00000F));
    asignarCampoInforAplicacion(r, "OrdenTrailerFabricantes", "0");
    EXPECT_EQ(r.OrdenTrailerFabricantes, QList<int32_t>{0});
    asignarCampoInforAplicacion(r, "VIN", "1");
    EXPECT_TRUE(r.VIN);
    // Just the exact text "1" means true. The field is true when the loop starts, so the first
    // text has to clear it rather than leave it alone.
    for (const char* falso : {"true", "", "01", " 1", "-1"}) {
        asignarCampoInforAplicacion(r, "VIN", falso);
        EXPECT_FALSE(r.VIN) << falso;
    }
    // This is the field's own spelling, not the template's "MostrarTDTNoVisbles", so no row
    // matches and the record stays as it was.
    EXPECT_FALSE(asignarCampoInforAplicacion(r, "MostrarTDTNoVisibles", "1"));
    EXPECT_FALSE(r.mostrarTDTNoVisibles);
}

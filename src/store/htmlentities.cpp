/*
 * Turns the name of an HTML character reference into its code point through one hash table. The
 * table is built at the first lookup from three lists: two in which a name's position gives its
 * code, and one that spells out each code. Later lookups only read it.
 */
#include "store/htmlentities.h"

#include <QHash>
#include <QString>

#include <iterator>

namespace bookmarkhtml {

namespace {

// A name paired with its code point, for characters whose code cannot be worked out from a
// position in a list.
struct Named
{
    const char *name;
    char32_t code;
};

// U+00A0 to U+00FF in order.
constexpr const char *kLatin1[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
// A missing or extra name would shift the code of every name behind it. This catches a wrong
// count, 96 being right, but not two names swapped.
static_assert(std::size(kLatin1) == 0x100 - 0xA0);

// U+0391 to U+03A9 and U+03B1 to U+03C9 in order; U+03A2 has no name.
constexpr const char *kGreek[] = {"Alpha",   "Beta", "Gamma", "Delta",   "Epsilon", "Zeta",  "Eta", "Theta",
                                  "Iota",    "Kappa", "Lambda", "Mu",     "Nu",      "Xi",    "Omicron", "Pi",
                                  "Rho",     nullptr, "Sigma", "Tau",     "Upsilon", "Phi",   "Chi", "Psi",
                                  "Omega"};
// The 25 places include the null one, which keeps Sigma at index 18 and so at U+03A3.
static_assert(std::size(kGreek) == 0x3AA - 0x391);

// Order does not matter here, as each entry carries its own code. The final sigma is listed
// because its place among the small letters, U+03C2, falls on the null entry of the Greek list.
constexpr Named kOthers[] = {
    {"quot", 0x22},       {"amp", 0x26},       {"apos", 0x27},     {"lt", 0x3C},       {"gt", 0x3E},
    {"OElig", 0x152},     {"oelig", 0x153},    {"Scaron", 0x160},  {"scaron", 0x161},  {"Yuml", 0x178},
    {"fnof", 0x192},      {"circ", 0x2C6},     {"tilde", 0x2DC},   {"thetasym", 0x3D1}, {"upsih", 0x3D2},
    {"piv", 0x3D6},       {"ensp", 0x2002},    {"emsp", 0x2003},   {"thinsp", 0x2009}, {"zwnj", 0x200C},
    {"zwj", 0x200D},      {"lrm", 0x200E},     {"rlm", 0x200F},    {"ndash", 0x2013},  {"mdash", 0x2014},
    {"lsquo", 0x2018},    {"rsquo", 0x2019},   {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},
    {"bdquo", 0x201E},    {"dagger", 0x2020},  {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026},
    {"permil", 0x2030},   {"prime", 0x2032},   {"Prime", 0x2033},  {"lsaquo", 0x2039}, {"rsaquo", 0x203A},
    {"oline", 0x203E},    {"frasl", 0x2044},   {"euro", 0x20AC},   {"image", 0x2111},  {"weierp", 0x2118},
    {"real", 0x211C},     {"trade", 0x2122},   {"alefsym", 0x2135}, {"larr", 0x2190},  {"uarr", 0x2191},
    {"rarr", 0x2192},     {"darr", 0x2193},    {"harr", 0x2194},   {"crarr", 0x21B5},  {"lArr", 0x21D0},
    {"uArr", 0x21D1},     {"rArr", 0x21D2},    {"dArr", 0x21D3},   {"hArr", 0x21D4},   {"forall", 0x2200},
    {"part", 0x2202},     {"exist", 0x2203},   {"empty", 0x2205},  {"nabla", 0x2207},  {"isin", 0x2208},
    {"notin", 0x2209},    {"ni", 0x220B},      {"prod", 0x220F},   {"sum", 0x2211},    {"minus", 0x2212},
    {"lowast", 0x2217},   {"radic", 0x221A},   {"prop", 0x221D},   {"infin", 0x221E},  {"ang", 0x2220},
    {"and", 0x2227},      {"or", 0x2228},      {"cap", 0x2229},    {"cup", 0x222A},    {"int", 0x222B},
    {"there4", 0x2234},   {"sim", 0x223C},     {"cong", 0x2245},   {"asymp", 0x2248},  {"ne", 0x2260},
    {"equiv", 0x2261},    {"le", 0x2264},      {"ge", 0x2265},     {"sub", 0x2282},    {"sup", 0x2283},
    {"nsub", 0x2284},     {"sube", 0x2286},    {"supe", 0x2287},   {"oplus", 0x2295},  {"otimes", 0x2297},
    {"perp", 0x22A5},     {"sdot", 0x22C5},    {"lceil", 0x2308},  {"rceil", 0x2309},  {"lfloor", 0x230A},
    {"rfloor", 0x230B},   {"lang", 0x2329},    {"rang", 0x232A},   {"loz", 0x25CA},    {"spades", 0x2660},
    {"clubs", 0x2663},    {"hearts", 0x2665},  {"diams", 0x2666},  {"sigmaf", 0x3C2}};

QHash<QString, char32_t> buildTable()
{
    QHash<QString, char32_t> table;
    // For example, "copy" at index 9 becomes 0xA0 + 9, which is U+00A9.
    for (std::size_t i = 0; i < std::size(kLatin1); ++i)
        table.insert(QLatin1StringView(kLatin1[i]), char32_t(0xA0 + i));
    // The small letters' names are the capitals' names in small letters.
    for (std::size_t i = 0; i < std::size(kGreek); ++i) {
        // A null name cannot be made into a key, so the gap is passed over while the index still
        // counts it.
        if (kGreek[i] == nullptr)
            continue;
        const QString capital = QLatin1StringView(kGreek[i]);
        table.insert(capital, char32_t(0x391 + i));
        // The small letters lie 0x20 above the capitals, so one index serves both: 18 gives
        // "Sigma" U+03A3 and "sigma" U+03C3.
        table.insert(capital.toLower(), char32_t(0x3B1 + i));
    }
    for (const Named &named : kOthers)
        table.insert(QLatin1StringView(named.name), named.code);
    return table;
}

} // namespace

// The name must match exactly: "Dagger" and "dagger" are different characters.
char32_t namedCharacter(QStringView name)
{
    // A local static is initialized once, even when several threads make the first call together,
    // and being const it is only read afterwards.
    static const QHash<QString, char32_t> table = buildTable();
    // The lowest code in the table is 0x22, so 0 can only mean that the name was not found.
    return table.value(name.toString(), 0);
}

} // namespace bookmarkhtml

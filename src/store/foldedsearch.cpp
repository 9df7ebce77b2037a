#include "store/foldedsearch.h"

#include "platform/codepage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr quint8 kNoClass = 0xFF;

// The bytes a step of the scan compares together, through the compiler's
// vector types: one AVX2 register where the processor has them, else two
// SSE2 (x86-64) or NEON (ARM) registers.
constexpr qsizetype kBlock = 32;
using Block = signed char __attribute__((vector_size(kBlock)));

// A block never crosses a call: every function that takes or returns one is
// always inlined, unoptimised builds too, so the warning that such a call's
// convention differs with AVX does not apply. A lambda or a plain function
// returning a block would be called across that difference.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

[[gnu::always_inline]] inline Block load(const uchar *bytes)
{
    Block block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

[[gnu::always_inline]] inline bool any(const Block &block)
{
    std::array<quint64, kBlock / 8> words;
    std::memcpy(words.data(), &block, sizeof block);
    quint64 all = 0;
    for (const quint64 word : words)
        all |= word;
    return all != 0;
}

// Bit i set for each lane i of block that is set: the top bit of each byte
// of a word gathered into its lowest byte by one multiplication.
[[gnu::always_inline]] inline quint64 laneBits(const Block &block)
{
    // Lane i is byte i of memory: the low byte of a word.
    static_assert(std::endian::native == std::endian::little);
    std::array<quint64, kBlock / 8> words;
    std::memcpy(words.data(), &block, sizeof block);
    quint64 bits = 0;
    for (size_t word = 0; word < words.size(); ++word)
        bits |= ((words[word] & 0x8080808080808080u) * 0x0002040810204081u >> 56) << (8 * word);
    return bits;
}

// What a place must hold to be a candidate: the first search byte there and
// the last one lastAt bytes on, each with its class's differing bits set.
struct Probe
{
    uchar firstMask;
    uchar firstByte;
    uchar lastMask;
    uchar lastByte;
    qsizetype lastAt;
};

// The lanes of the places from block on that are candidates.
[[gnu::always_inline]] inline Block candidates(const uchar *block, const Probe &probe)
{
    return ((load(block) | probe.firstMask) == probe.firstByte)
           & ((load(block + probe.lastAt) | probe.lastMask) == probe.lastByte);
}

// The places from from on where the text may begin: bit i for from + i.
struct Candidates
{
    qsizetype from;
    quint64 places;
};

// Scans the places below below downwards, two blocks a step and then one
// block, and returns the candidates of the first step that holds any; when
// no whole block holds one, the fewer than kBlock places left at the
// bottom, which it did not scan, all as candidates. The loop that reads
// every byte of a search: built for AVX2 too, and taken where the
// processor has it.
constexpr qsizetype kStep = 2 * kBlock;
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
Candidates stepWithCandidate(const uchar *units, qsizetype below, const Probe &probe)
{
    for (; below >= kStep; below -= kStep) {
        const Block low = candidates(units + below - kStep, probe);
        const Block high = candidates(units + below - kBlock, probe);
        if (any(low | high))
            return {below - kStep, laneBits(low) | laneBits(high) << kBlock};
    }
    if (below >= kBlock) {
        const Block last = candidates(units + below - kBlock, probe);
        if (any(last))
            return {below - kBlock, laneBits(last)};
        below -= kBlock;
    }
    return {0, (quint64(1) << below) - 1};
}

// The case folds that Windows-1252 text can hold, one class for each. A
// class has one or two bytes: a letter's capital and small letter, or one
// sign.
class Folds final
{
public:
    Folds()
    {
        m_lowFoldClass.fill(kNoClass);
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString decoded = platform::decodeWindows1252(all);
        quint8 classes = 0;
        for (int b = 0; b < 256; ++b) {
            const char32_t fold = QChar::toCaseFolded(char32_t(decoded.at(b).unicode()));
            quint8 found = classOfFold(fold);
            if (found == kNoClass) {
                found = classes++;
                m_bytes[found] = {uchar(b), uchar(b)};
                if (fold < 0x100)
                    m_lowFoldClass[fold] = found;
                else
                    m_highFolds.insert(std::upper_bound(m_highFolds.begin(), m_highFolds.end(), std::pair(fold, found)),
                                       {fold, found});
            } else {
                Q_ASSERT(m_bytes[found][0] == m_bytes[found][1]);
                m_bytes[found][1] = uchar(b);
            }
            m_byteClass[b] = found;
        }
        for (char16_t c = 0; c < 0x100; ++c)
            m_charClass[c] = classOfFold(QChar::toCaseFolded(char32_t(c)));
    }

    quint8 ofByte(uchar byte) const { return m_byteClass[byte]; }
    const std::array<uchar, 2> &bytes(quint8 found) const { return m_bytes[found]; }

    // The class of one UTF-16 unit as QStringMatcher folds it: half of a
    // surrogate pair folds to another half, which no byte decodes to.
    quint8 ofUnit(char16_t unit) const
    {
        if (unit < 0x100)
            return m_charClass[unit];
        if (QChar::isSurrogate(unit))
            return kNoClass;
        return classOfFold(QChar::toCaseFolded(char32_t(unit)));
    }

private:
    quint8 classOfFold(char32_t fold) const
    {
        if (fold < 0x100)
            return m_lowFoldClass[fold];
        const auto found = std::lower_bound(m_highFolds.begin(), m_highFolds.end(), std::pair(fold, quint8(0)));
        return found != m_highFolds.end() && found->first == fold ? found->second : kNoClass;
    }

    std::array<quint8, 256> m_byteClass{};
    // The bytes of each class, the one byte twice when it is alone.
    std::array<std::array<uchar, 2>, 256> m_bytes{};
    // The classes of the characters U+0000 to U+00FF, which most text holds.
    std::array<quint8, 256> m_charClass{};
    std::array<quint8, 256> m_lowFoldClass{};
    // Folds above U+00FF (the euro, the quotes, the Greek mu of the micro
    // sign, ...), sorted.
    std::vector<std::pair<char32_t, quint8>> m_highFolds;
};

const Folds &folds()
{
    static const Folds made;
    return made;
}

} // namespace

FoldedSearch::FoldedSearch(QStringView text)
    : m_size(text.size())
{
    const Folds &classes = folds();
    m_classes.reserve(m_size);
    for (const QChar c : text) {
        const quint8 found = classes.ofUnit(c.unicode());
        if (found == kNoClass) {
            m_classes.clear();
            m_beyondClasses = QStringMatcher(text.toString(), Qt::CaseInsensitive);
            return;
        }
        m_classes.append(static_cast<char>(found));
    }
    if (m_classes.isEmpty())
        return;
    m_firstBytes = classes.bytes(static_cast<quint8>(m_classes.front()));
    m_lastBytes = classes.bytes(static_cast<quint8>(m_classes.back()));
    // Backwards, the window may move down by the least i >= 1 at which the
    // search text holds the class of the window's first character; past the
    // window when it holds it nowhere after its start. A shorter move than
    // that is always safe, so a long text's moves stop at 255.
    m_shift.fill(static_cast<quint8>(std::min<qsizetype>(m_size, 255)));
    for (qsizetype i = std::min<qsizetype>(m_size - 1, 255); i >= 1; --i)
        m_shift[static_cast<uchar>(m_classes.at(i))] = static_cast<quint8>(i);
}

bool FoldedSearch::beginsAt(const uchar *bytes) const
{
    const Folds &classes = folds();
    for (qsizetype i = 0; i < m_size; ++i) {
        if (classes.ofByte(bytes[i]) != static_cast<uchar>(m_classes.at(i)))
            return false;
    }
    return true;
}

qsizetype FoldedSearch::lastIndexIn(QByteArrayView bytes) const
{
    if (m_size == 0)
        return bytes.size();
    if (m_classes.isEmpty())
        return -1;
    const auto *units = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype lastAt = m_size - 1;
    // A byte of a class with its differing bits set is the class's first
    // byte with them set; so are a few more bytes when the two differ in
    // more than one bit, which the whole comparison then turns down.
    const uchar firstMask = m_firstBytes[0] ^ m_firstBytes[1];
    const uchar lastMask = m_lastBytes[0] ^ m_lastBytes[1];
    const Probe probe{firstMask, uchar(m_firstBytes[0] | firstMask), lastMask, uchar(m_lastBytes[0] | lastMask),
                      lastAt};
    // Where the text may begin, from the last place down: the vector scan
    // finds the candidates, which are then tried one by one.
    qsizetype below = bytes.size() - m_size + 1;
    while (below > 0) {
        const Candidates found = stepWithCandidate(units, below, probe);
        for (quint64 places = found.places; places != 0;) {
            const int place = 63 - std::countl_zero(places);
            if (beginsAt(units + found.from + place))
                return found.from + place;
            places &= ~(quint64(1) << place);
        }
        below = found.from;
    }
    return -1;
}

bool FoldedSearch::isIn(QByteArrayView row) const
{
    return !row.isEmpty() && lastIndexIn(row) >= 0;
}

bool FoldedSearch::isIn(QStringView row) const
{
    if (row.isEmpty())
        return false;
    if (m_size == 0)
        return true;
    if (m_classes.isEmpty())
        return m_beyondClasses.indexIn(row) >= 0;
    const Folds &classes = folds();
    const char16_t *units = row.utf16();
    for (qsizetype start = row.size() - m_size; start >= 0; start -= m_shift[classes.ofUnit(units[start])]) {
        qsizetype matched = 0;
        while (matched < m_size && classes.ofUnit(units[start + matched]) == static_cast<uchar>(m_classes.at(matched)))
            ++matched;
        if (matched == m_size)
            return true;
    }
    return false;
}

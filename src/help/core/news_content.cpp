#include "help/core/news_content.h"

#include <QBuffer>
#include <QIODevice>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace kestrolane::NewsContent {

bool IsHtmlType(const QString& contentType) {
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("text/html") || type == QLatin1String("application/xhtml+xml");
}

namespace {

// The encodings browsers know, each with the labels it goes by (the Encoding Standard's) and the
// name Qt decodes it under (the nearest converter where Qt's differs). ISO-8859-1 and ASCII are
// windows-1252 there, GBK is read by the GB18030 decoder, Big5 takes in HKSCS. The replacement
// encoding (ISO-2022-KR, HZ and the like) is not one Qt decodes, nor are some others here; the
// labels of no encoding browsers know (UTF-7, UTF-32, ...) are not here at all.
struct Encoding {
    const char* name;
    const char* decoder;
    const char* labels; // separated by spaces
};
constexpr Encoding kEncodings[] = {
    {"UTF-8", "UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2", "ISO-8859-2",
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3", "ISO-8859-3",
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4", "ISO-8859-4",
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "ISO-8859-5",
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6", "ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
     "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7", "ISO-8859-7",
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
     "iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8", "ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
     "iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "ISO-8859-8", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252", "windows-1252",
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 "
     "iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252"},
    {"windows-1253", "windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254", "windows-1254",
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254"},
    {"windows-1255", "windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "GB18030", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "GB18030", "gb18030"},
    {"Big5", "Big5-HKSCS", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "windows-31j", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"EUC-KR", "windows-949",
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 "
     "windows-949"},
    {"replacement", "replacement",
     "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
    {"UTF-16BE", "UTF-16BE", "unicodefffe utf-16be"},
    {"UTF-16LE", "UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"x-user-defined", "x-user-defined", "x-user-defined"},
};

bool isSpace(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The encoding a label names (ASCII blanks around it and letter case aside), or null.
const Encoding* encodingOf(QByteArrayView label) {
    while (!label.isEmpty() && isSpace(label.front()))
        label = label.sliced(1);
    while (!label.isEmpty() && isSpace(label.back()))
        label.chop(1);
    QByteArray wanted(label.size(), Qt::Uninitialized);
    std::transform(label.begin(), label.end(), wanted.begin(), lower);
    for (const Encoding& encoding : kEncodings)
        for (QByteArrayView labels(encoding.labels); !labels.isEmpty();) {
            const qsizetype space = labels.indexOf(' ');
            const QByteArrayView one = space < 0 ? labels : labels.first(space);
            if (one == wanted) return &encoding;
            labels = space < 0 ? QByteArrayView() : labels.sliced(space + 1);
        }
    return nullptr;
}

bool named(const Encoding* encoding, const char* name) {
    return encoding && qstrcmp(encoding->name, name) == 0;
}

// The charset parameter of a Content-Type header value (the first one), or empty.
QByteArray headerCharset(const QString& contentType) {
    const QStringList parts = contentType.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf(QLatin1Char('='));
        if (equals < 0 ||
            parts[i].first(equals).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = parts[i].sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.sliced(1, value.size() - 2);
        return value.toLatin1();
    }
    return {};
}

// Browsers' look for a declared charset before parsing, over the bytes given: comments and other
// tags are stepped over; a meta element declares by its charset attribute, or by http-equiv
// Content-Type with a charset in its content. Returns null when nothing is declared under a known
// label (a declaration under another label is passed over for the next).
class Prescan {
public:
    explicit Prescan(QByteArrayView bytes) : bytes_(bytes) {}

    const Encoding* Declared() {
        while (at_ < bytes_.size()) {
            if (startsWith("<!--")) {
                const qsizetype end = bytes_.indexOf("-->", at_ + 2);
                if (end < 0) return nullptr;
                at_ = end + 3;
            } else if (startsWith("<meta") && at_ + 5 < bytes_.size() &&
                       (isSpace(bytes_[at_ + 5]) || bytes_[at_ + 5] == '/')) {
                at_ += 5;
                if (const Encoding* declared = meta()) return declared;
            } else if (bytes_[at_] == '<' && at_ + 1 < bytes_.size() &&
                       (isLetter(bytes_[at_ + 1]) ||
                        (bytes_[at_ + 1] == '/' && at_ + 2 < bytes_.size() && isLetter(bytes_[at_ + 2])))) {
                while (at_ < bytes_.size() && !isSpace(bytes_[at_]) && bytes_[at_] != '>')
                    ++at_;
                QByteArray name, value;
                while (attribute(name, value)) {
                }
                ++at_;
            } else if (startsWith("<!") || startsWith("</") || startsWith("<?")) {
                const qsizetype end = bytes_.indexOf('>', at_ + 2);
                if (end < 0) return nullptr;
                at_ = end + 1;
            } else {
                ++at_;
            }
        }
        return nullptr;
    }

private:
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    bool startsWith(const char* text) const {
        for (qsizetype i = 0; text[i]; ++i)
            if (at_ + i >= bytes_.size() || lower(bytes_[at_ + i]) != text[i]) return false;
        return true;
    }

    // The attributes of a meta element (the first of each name counts).
    const Encoding* meta() {
        QList<QByteArray> seen;
        bool gotPragma = false;
        int needPragma = -1; // unknown, false, true
        bool charsetSet = false;
        const Encoding* charset = nullptr;
        QByteArray name, value;
        while (attribute(name, value)) {
            if (seen.contains(name)) continue;
            seen.append(name);
            if (name == "http-equiv") {
                if (value == "content-type") gotPragma = true;
            } else if (name == "content") {
                if (const Encoding* found = fromContent(value); found && !charsetSet) {
                    charsetSet = true;
                    charset = found;
                    needPragma = 1;
                }
            } else if (name == "charset") {
                charsetSet = true;
                charset = encodingOf(value);
                needPragma = 0;
            }
        }
        // A tag cut off by the end of the bytes declares nothing.
        if (at_ >= bytes_.size()) return nullptr;
        if (needPragma < 0 || (needPragma == 1 && !gotPragma) || !charset) return nullptr;
        if (named(charset, "UTF-16BE") || named(charset, "UTF-16LE")) return encodingOf("utf-8");
        if (named(charset, "x-user-defined")) return encodingOf("windows-1252");
        return charset;
    }

    // The charset named in a meta element's content, as "...; charset=label".
    static const Encoding* fromContent(QByteArrayView content) {
        for (qsizetype at = 0;;) {
            const qsizetype found = content.indexOf("charset", at);
            if (found < 0) return nullptr;
            at = found + 7;
            while (at < content.size() && isSpace(content[at]))
                ++at;
            if (at >= content.size() || content[at] != '=') continue;
            ++at;
            while (at < content.size() && isSpace(content[at]))
                ++at;
            if (at >= content.size()) return nullptr;
            const char quote = content[at];
            if (quote == '"' || quote == '\'') {
                const qsizetype end = content.indexOf(quote, at + 1);
                return end < 0 ? nullptr : encodingOf(content.sliced(at + 1, end - at - 1));
            }
            qsizetype end = at;
            while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
                ++end;
            return encodingOf(content.sliced(at, end - at));
        }
    }

    // The next attribute of the tag being read, its name and value in small letters; false at the
    // tag's end (or the bytes').
    bool attribute(QByteArray& name, QByteArray& value) {
        const qsizetype size = bytes_.size();
        while (at_ < size && (isSpace(bytes_[at_]) || bytes_[at_] == '/'))
            ++at_;
        if (at_ >= size || bytes_[at_] == '>') return false;
        name.clear();
        value.clear();
        for (;; ++at_) {
            if (at_ >= size) return false;
            const char c = bytes_[at_];
            if (c == '=' && !name.isEmpty()) break;
            if (isSpace(c)) {
                while (at_ < size && isSpace(bytes_[at_]))
                    ++at_;
                if (at_ >= size) return false;
                if (bytes_[at_] != '=') return true;
                break;
            }
            if (c == '/' || c == '>') return true;
            name += lower(c);
        }
        ++at_; // past '='
        while (at_ < size && isSpace(bytes_[at_]))
            ++at_;
        if (at_ >= size) return false;
        const char quote = bytes_[at_];
        if (quote == '"' || quote == '\'') {
            for (++at_; at_ < size && bytes_[at_] != quote; ++at_)
                value += lower(bytes_[at_]);
            if (at_ >= size) return false;
            ++at_;
            return true;
        }
        if (quote == '>') return true;
        for (; at_ < size && !isSpace(bytes_[at_]) && bytes_[at_] != '>'; ++at_)
            value += lower(bytes_[at_]);
        return at_ < size;
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// A decoder of encoding, invalid when there is none or Qt cannot decode it.
QStringDecoder decoderOf(const Encoding* encoding) {
    return encoding ? QStringDecoder(encoding->decoder) : QStringDecoder();
}

// The declaration was read in ASCII: a charset that reads ASCII otherwise is not the page's.
bool readsAscii(const Encoding& encoding) {
    static constexpr char ascii[] = "<meta charset=";
    QStringDecoder probe(encoding.decoder);
    return QString(probe.decode(QByteArrayView(ascii))) == QLatin1String(ascii);
}

// The encoding a byte-order mark names: browsers know only UTF-8's and UTF-16's (FF FE is UTF-16LE's
// even where a UTF-32LE mark goes on with 00 00, which Qt's encodingForData would take for UTF-32).
std::optional<QStringConverter::Encoding> markOf(QByteArrayView start) {
    if (start.startsWith("\xef\xbb\xbf")) return QStringConverter::Utf8;
    if (start.startsWith("\xfe\xff")) return QStringConverter::Utf16BE;
    if (start.startsWith("\xff\xfe")) return QStringConverter::Utf16LE;
    return std::nullopt;
}

} // namespace

QStringDecoder Decoder(QByteArrayView start, const QString& contentType) {
    // A byte-order mark is trusted over any declaration.
    if (const auto marked = markOf(start)) return QStringDecoder(*marked);
    // Then the server's word, which needs no reading of the page.
    if (QStringDecoder served = decoderOf(encodingOf(headerCharset(contentType))); served.isValid())
        return served;
    const Encoding* page = Prescan(start.first(std::min<qsizetype>(start.size(), 1024))).Declared();
    QStringDecoder declared = decoderOf(page);
    if (!declared.isValid() || !readsAscii(*page)) return QStringDecoder(QStringConverter::Utf8);
    return declared;
}

namespace {

// The bytes at the end of these that begin a UTF-8 sequence not complete in them (none, or 1 to 3).
qsizetype incompleteUtf8(const char* bytes, qsizetype size) {
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if (byte < 0x80) return 0;
        if (byte >= 0xc0) {
            const qsizetype length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
            return back < length ? back : 0;
        }
    }
    return 0;
}

// The bytes at the end of these that wait for the next piece: the sequences left incomplete, each
// one ending where the next begins (a sequence cut off, and the invalid ones before it), at most
// kWaitingBytes of them. Past that only invalid sequences are left incomplete, so the byte lost is
// one that would have been replaced anyway.
constexpr qsizetype kWaitingBytes = 6;
qsizetype waitingUtf8(const char* bytes, qsizetype size) {
    qsizetype waiting = 0;
    for (qsizetype more;
         (more = incompleteUtf8(bytes, size - waiting)) > 0 && waiting + more <= kWaitingBytes;)
        waiting += more;
    return waiting;
}

} // namespace

Text::Text(QIODevice& body, const QString& contentType)
    : body_(body), decoder_(Decoder(body.peek(1024), contentType)),
      utf8_(qstrcmp(decoder_.name(), "UTF-8") == 0), bytes_(kPieceBytes + kWaitingBytes, Qt::Uninitialized) {
    text_.resize(decoder_.requiredSpace(kPieceBytes + kWaitingBytes) + 1);
}

bool Text::Next(QStringView& piece) {
    QChar* const start = text_.data();
    for (;;) {
        const qint64 read = body_.read(bytes_.data() + waiting_, kPieceBytes);
        if (read <= 0 && waiting_ == 0) return false;
        qsizetype size = waiting_ + std::max<qint64>(read, 0);
        // At the end the bytes waiting are decoded as they are.
        const qsizetype cut = read > 0 && utf8_ ? waitingUtf8(bytes_.constData(), size) : 0;
        size -= cut;
        // A piece may end inside a character (or between the halves of a surrogate pair), which
        // then waits for the next.
        QChar* const from = start + (held_.isNull() ? 0 : 1);
        if (!held_.isNull()) *start = std::exchange(held_, QChar());
        QChar* end = decoder_.appendToBuffer(from, QByteArrayView(bytes_.constData(), size));
        std::copy_n(bytes_.constData() + size, cut, bytes_.data());
        waiting_ = cut;
        if (end > start && end[-1].isHighSurrogate()) held_ = *--end;
        piece = QStringView(start, end);
        if (piece.contains(QChar(u'\0'))) nul_ = true;
        if (!piece.isEmpty()) return true;
    }
}

void Text::Judge() {
    QStringView piece;
    while (!nul_ && Next(piece)) {
    }
}

bool Acceptable(const QString& contentType, const QByteArray& body) {
    if (!IsHtmlType(contentType)) return false;
    QBuffer device;
    device.setData(body);
    device.open(QIODevice::ReadOnly);
    Text text(device, contentType);
    text.Judge();
    return text.IsText();
}

} // namespace kestrolane::NewsContent

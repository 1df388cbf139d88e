#pragma once
// An XML document with XPath queries, over pugixml. Loading a file that is not well-formed
// throws XmlException; a file that cannot be read, or is larger than FileReader::kMaxFileBytes,
// throws IOException. Values come back as the parser's decoded text (entities decoded exactly once).

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
#include <utility>
#include <vector>

namespace kestrolane {

class XmlDocument {
public:
    using Variables = std::vector<std::pair<QString, QString>>; // $name -> value

    void LoadFile(const QString& path);
    void LoadText(const QByteArray& utf8);

    pugi::xml_node DocumentElement() const { return doc_.document_element(); }

    // Nodes selected by an XPath query, in document order. Names taken from data go in as
    // variables ($name), never pasted into the query text. A bad query throws XmlException.
    std::vector<pugi::xml_node> Select(const QString& xpath, const Variables& variables = {}) const;
    // How many queries the documents of this run have evaluated so far. Each one walks its
    // document, so a reader that makes one per record slows down with the square of the file;
    // the readers' tests bound their queries with this count, which no machine's speed changes.
    static quint64 QueriesEvaluated();

    // The first child element of node whose name equals name without regard to letter case.
    static pugi::xml_node ChildCaseless(const pugi::xml_node& node, const QString& name);
    // The decoded text of the first such child; present tells whether the child exists.
    static QString ChildText(const pugi::xml_node& node, const QString& name, bool* present = nullptr);
    // The text of node: all its text and CDATA children in order. A comment or processing
    // instruction inside a value splits it into pieces that are still one value ("12<!---->3" is
    // 123), as the file reads once it is written back without them.
    static QString Text(const pugi::xml_node& node);

private:
    pugi::xml_document doc_;
};

} // namespace kestrolane

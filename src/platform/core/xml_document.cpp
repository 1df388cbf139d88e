/*
 * Loads UTF-8 bytes into a pugixml document and answers XPath queries over it, with string
 * variables bound by name. Static helpers find a child element by caseless name and join a node's
 * text pieces. Parse and query errors become XmlException. One atomic counter, shared by every
 * document and thread, counts each query compiled.
 */
#include "platform/core/xml_document.h"

#include "model/runtime_exception.h"
#include "platform/core/file_reader.h"

#include <atomic>
#include <string>

namespace kestrolane {

namespace {
// Relaxed order suffices: the count is only read as a total and orders no other memory.
std::atomic<quint64> queriesEvaluated{0};
} // namespace

quint64 XmlDocument::QueriesEvaluated() {
    return queriesEvaluated.load(std::memory_order_relaxed);
}

void XmlDocument::LoadFile(const QString& path) {
    LoadText(FileReader::ReadAll(path));
}

void XmlDocument::LoadText(const QByteArray& utf8) {
    // A value of blanks only is a value: without parse_ws_pcdata_single it would read back empty.
    const pugi::xml_parse_result result =
        doc_.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                         pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    // The message carries pugixml's description and the byte offset; the status goes along as the
    // exception's code.
    if (!result)
        throw XmlException(
            QStringLiteral("%1 at offset %2").arg(QString::fromUtf8(result.description())).arg(result.offset),
            static_cast<qint64>(result.status));
}

std::vector<pugi::xml_node> XmlDocument::Select(const QString& xpath, const Variables& variables) const {
    pugi::xpath_variable_set vars;
    std::vector<std::string> keep;
    for (const auto& [name, value] : variables) {
        const std::string n = name.toStdString();
        pugi::xpath_variable* v = vars.add(n.c_str(), pugi::xpath_type_string);
        // A name pugixml will not take as a variable throws before any query is built.
        if (!v) throw XmlException(QStringLiteral("Bad query variable ") + name);
        v->set(value.toUtf8().constData());
    }
    try {
        const std::string query = xpath.toStdString();
        // A query that does not compile throws xpath_exception, and so does evaluating one whose
        // result is not a node set; the catch below turns both into XmlException.
        pugi::xpath_query q(query.c_str(), &vars);
        // Counted once the query has compiled, before it is evaluated.
        queriesEvaluated.fetch_add(1, std::memory_order_relaxed);
        std::vector<pugi::xml_node> nodes;
        for (const pugi::xpath_node& n : q.evaluate_node_set(doc_))
            if (n.node()) nodes.push_back(n.node());
        return nodes;
    } catch (const pugi::xpath_exception& e) {
        throw XmlException(QString::fromUtf8(e.what()));
    }
}

pugi::xml_node XmlDocument::ChildCaseless(const pugi::xml_node& node, const QString& name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // An ASCII name (all of the files' own) reads the same as Latin-1 and is compared in
        // place; any other is decoded first.
        const char* const text = child.name();
        const char* end = text;
        // For "Pump" the loop reaches the terminator, *end is 0, and the Latin-1 view is compared
        // in place; for "Pümpe" it stops at the first byte of 0x80 or more, and the whole name is
        // decoded as UTF-8.
        while (*end && static_cast<unsigned char>(*end) < 0x80)
            ++end;
        const int order = *end ? QString::fromUtf8(text).compare(name, Qt::CaseInsensitive)
                               : QLatin1StringView(text, end).compare(name, Qt::CaseInsensitive);
        if (order == 0) return child;
    }
    return {};
}

QString XmlDocument::Text(const pugi::xml_node& node) {
    const pugi::xml_node first = node.first_child();
    // With one child or none, child_value gives the first text or CDATA child's value, or empty,
    // with no joining.
    if (!first.next_sibling()) return QString::fromUtf8(node.child_value()); // the usual case: one piece
    std::string text;
    for (pugi::xml_node child = first; child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString XmlDocument::ChildText(const pugi::xml_node& node, const QString& name, bool* present) {
    const pugi::xml_node child = ChildCaseless(node, name);
    // The returned text cannot tell an absent child from an empty one, so present says which it
    // is.
    if (present) *present = static_cast<bool>(child);
    return child ? Text(child) : QString();
}

} // namespace kestrolane

#include "help/core/news_html_reader.h"

#include <QByteArray>
#include <algorithm>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace kestrolane {

const char* NewsAttributes::Value(const char* key) const {
    if (!pairs_) return nullptr;
    for (const xmlChar** at = pairs_; at[0]; at += 2)
        if (qstrcmp(reinterpret_cast<const char*>(at[0]), key) == 0)
            return at[1] ? reinterpret_cast<const char*>(at[1]) : "";
    return nullptr;
}

int NewsAttributes::Count() const {
    int count = 0;
    for (const xmlChar** at = pairs_; at && at[0]; at += 2)
        ++count;
    return count;
}

NewsHtmlReader::NewsHtmlReader(Events& events) : events_(events) {
    xmlInitParser();
    htmlSAXHandler handler{};
    handler.startElement = &StartElement;
    handler.endElement = &EndElement;
    handler.characters = &Characters;
    handler.cdataBlock = &Characters;
    handler.serror = &Error;
    // Comments and instructions are dropped, but they are work of the parser too.
    handler.comment = &Comment;
    handler.processingInstruction = &Instruction;
    handler.initialized = XML_SAX2_MAGIC;
    parser_ = htmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!parser_) {
        stopped_ = true;
        return;
    }
    // The text is already decoded: a charset the page names is not applied again.
    htmlCtxtUseOptions(parser_, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                    HTML_PARSE_COMPACT | HTML_PARSE_IGNORE_ENC);
}

NewsHtmlReader::~NewsHtmlReader() {
    if (parser_) htmlFreeParserCtxt(parser_);
}

bool NewsHtmlReader::Read(QStringView text) {
    if (stopped_) return false;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype at = 0; at < utf8.size() && !stopped_; at += NewsDocument::kChunkBytes)
        feed(QByteArrayView(utf8).sliced(at,
                                         std::min<qsizetype>(NewsDocument::kChunkBytes, utf8.size() - at)));
    return !stopped_;
}

void NewsHtmlReader::feed(QByteArrayView utf8) {
    htmlParseChunk(parser_, utf8.data(), int(utf8.size()), 0);
    if (stopped_) return;
    // libxml2 2.9's push parser resumes its search for a tag's end where the last chunk ended,
    // but outside of the quotes it was inside then, and never finds it: searched anew.
    if (parser_->instate == XML_PARSER_START_TAG) parser_->checkIndex = 0;
    // What the parser holds back waits for the end of a token: a tag's attributes are
    // compared with each other once it is whole, so a tag is kept short.
    const qsizetype waiting = parser_->input ? parser_->input->end - parser_->input->cur : 0;
    if (parser_->instate == XML_PARSER_START_TAG && waiting > NewsDocument::kMaxTagBytes)
        Stop(NewsDocument::Cut::TagLength);
    else if (waiting > NewsDocument::kMaxWaitingBytes)
        Stop(NewsDocument::Cut::Waiting);
}

void NewsHtmlReader::Finish() {
    if (!stopped_) htmlParseChunk(parser_, nullptr, 0, 1);
}

void NewsHtmlReader::Stop(NewsDocument::Cut why) {
    if (stopped_) return;
    stopped_ = true;
    cut_ = why;
    if (parser_) xmlStopParser(parser_);
}

bool NewsHtmlReader::counted() {
    if (stopped_) return false;
    if (++eventsRead_ > NewsDocument::kMaxParserEvents) {
        Stop(NewsDocument::Cut::ParserEvents);
        return false;
    }
    return true;
}

void NewsHtmlReader::StartElement(void* self, const xmlChar* name, const xmlChar** attributes) {
    auto& reader = *static_cast<NewsHtmlReader*>(self);
    if (!reader.counted()) return;
    const NewsAttributes given(attributes);
    const qint64 count = given.Count();
    reader.attributeWork_ += count * count;
    if (reader.attributeWork_ > NewsDocument::kMaxAttributeWork)
        return reader.Stop(NewsDocument::Cut::AttributeWork);
    if (reader.depth_ >= NewsDocument::kMaxParserDepth) return reader.Stop(NewsDocument::Cut::ParserDepth);
    ++reader.depth_;
    reader.events_.Start(reinterpret_cast<const char*>(name), given);
}

void NewsHtmlReader::EndElement(void* self, const xmlChar*) {
    auto& reader = *static_cast<NewsHtmlReader*>(self);
    if (!reader.counted() || reader.depth_ == 0) return;
    --reader.depth_;
    reader.events_.End();
}

void NewsHtmlReader::Characters(void* self, const xmlChar* text, int length) {
    auto& reader = *static_cast<NewsHtmlReader*>(self);
    if (!reader.counted()) return;
    reader.events_.Text(QByteArrayView(reinterpret_cast<const char*>(text), length));
}

void NewsHtmlReader::Error(void* self, xmlErrorPtr) {
    // A parser error costs work too (an unmatched end tag is looked for among the open elements).
    static_cast<NewsHtmlReader*>(self)->counted();
}

void NewsHtmlReader::Comment(void* self, const xmlChar*) {
    static_cast<NewsHtmlReader*>(self)->counted();
}

void NewsHtmlReader::Instruction(void* self, const xmlChar*, const xmlChar*) {
    static_cast<NewsHtmlReader*>(self)->counted();
}

} // namespace kestrolane

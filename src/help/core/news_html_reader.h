#pragma once
// libxml2's HTML push parser as the news page's rebuild (NewsDocument) reads a page: fed the page's
// text a piece at a time, its work counted and bounded as it goes, its events handed on in types of
// our own. The names and attributes it hands on belong to the parser (its dictionary) and live only
// during the call: a receiver keeps copies, never the pointers.
//
// The bounds on its work are NewsDocument's: a tag may wait at most kMaxTagBytes bytes for its end
// and anything else kMaxWaitingBytes; at most kMaxParserEvents elements, end tags, text runs,
// comments and errors; elements nested at most kMaxParserDepth deep; and the attributes of each tag,
// squared, add up to at most kMaxAttributeWork (the parser compares each attribute with those
// before it). Where one is reached the parser stops, and Cut() says why.
//
// Throws nothing.

#include "help/core/news_document.h"

#include <QByteArrayView>
#include <QStringView>

struct _xmlParserCtxt;
struct _xmlError;

namespace kestrolane {

// The attributes of a start tag, as the parser hands them on (valid during the call only).
class NewsAttributes {
public:
    explicit NewsAttributes(const unsigned char** pairs) : pairs_(pairs) {}
    // The value of the attribute named key (lower case): "" for one without a value, null for none.
    const char* Value(const char* key) const;
    int Count() const;

private:
    const unsigned char** pairs_;
};

class NewsHtmlReader {
public:
    // What the page holds, in its order.
    class Events {
    public:
        virtual ~Events() = default;
        // name: the element's name in lower case.
        virtual void Start(const char* name, const NewsAttributes& attributes) = 0;
        virtual void End() = 0;
        // A run of text, in UTF-8.
        virtual void Text(QByteArrayView utf8) = 0;
    };

    explicit NewsHtmlReader(Events& events);
    // Frees the parser.
    ~NewsHtmlReader();
    NewsHtmlReader(const NewsHtmlReader&) = delete;
    NewsHtmlReader& operator=(const NewsHtmlReader&) = delete;

    // Reads the next piece of the page's text; false once stopped.
    bool Read(QStringView text);
    // The page has ended: the elements still open end (unless stopped).
    void Finish();
    // Stops the parser: the page ends here. The first reason given stays.
    void Stop(NewsDocument::Cut why);
    bool Stopped() const { return stopped_; }
    NewsDocument::Cut Cut() const { return cut_; }

private:
    static void StartElement(void* self, const unsigned char* name, const unsigned char** attributes);
    static void EndElement(void* self, const unsigned char* name);
    static void Characters(void* self, const unsigned char* text, int length);
    static void Error(void* self, _xmlError* error);
    static void Comment(void* self, const unsigned char* text);
    static void Instruction(void* self, const unsigned char* target, const unsigned char* data);
    // One more event of the parser; false once over the bound.
    bool counted();
    void feed(QByteArrayView utf8);

    Events& events_;
    _xmlParserCtxt* parser_ = nullptr;
    bool stopped_ = false;
    NewsDocument::Cut cut_ = NewsDocument::Cut::None;
    int eventsRead_ = 0;
    int depth_ = 0;
    qint64 attributeWork_ = 0;
};

} // namespace kestrolane

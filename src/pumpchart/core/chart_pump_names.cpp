#include "pumpchart/core/chart_pump_names.h"

#include "model/globals.h"
#include "model/runtime_exception.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/pump_catalogue.h"

#include <cstring>
#include <vector>

namespace kestrolane {

namespace {

bool isElement(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Walks the document in document order, keeping the name attributes of the Chart elements that
// enclose the node visited.
class Walker : public pugi::xml_tree_walker {
public:
    explicit Walker(std::unordered_map<std::string, QStringList>& byChart) : byChart_(byChart) {}

    bool for_each(pugi::xml_node& node) override {
        const int at = depth();
        while (!open_.empty() && open_.back().depth >= at)
            open_.pop_back();
        if (isElement(node, "Chart")) {
            if (const pugi::xml_attribute name = node.attribute("name")) open_.push_back({at, name.value()});
        } else if (!open_.empty() && isElement(node, "Name") && isElement(node.parent(), "Curve")) {
            // The Curve is no Chart, so every open Chart encloses it.
            const QString text =
                Globals::XMLClean(Globals::ParseKey(QStringLiteral("Name"), CatalogueNodeText(node), 1));
            for (std::size_t n = 0; n < open_.size(); ++n) {
                bool listed = false; // nested charts of one name list a pump once
                for (std::size_t m = 0; m < n && !listed; ++m)
                    listed = open_[m].name == open_[n].name;
                if (!listed) byChart_[open_[n].name] << text;
            }
        }
        return true;
    }

private:
    struct OpenChart {
        int depth;
        std::string name;
    };
    std::unordered_map<std::string, QStringList>& byChart_;
    std::vector<OpenChart> open_;
};

} // namespace

ChartPumpNameIndex::ChartPumpNameIndex(const XmlDocument& document) {
    const pugi::xml_node top = document.DocumentElement();
    if (!top) return;
    Walker walker(byChart_);
    top.parent().traverse(walker); // from the document node, so the top element is visited too
}

QStringList ChartPumpNameIndex::Names(const QString& chartName) const {
    // The query compares the UTF-8 text of the name, as the variable hands it over.
    const auto found = byChart_.find(chartName.toUtf8().toStdString());
    return found == byChart_.end() ? QStringList() : found->second;
}

const ChartPumpNameIndex& ChartPumpNameIndex::OfCatalogue() {
    static std::weak_ptr<const XmlDocument> source;
    static std::unique_ptr<ChartPumpNameIndex> index;
    const std::shared_ptr<const XmlDocument> document = Globals::PumpDataXML;
    const XmlDocument& loaded = Deref(document);
    if (!index || source.lock() != document) {
        index = std::make_unique<ChartPumpNameIndex>(loaded);
        source = document;
    }
    return *index;
}

} // namespace kestrolane

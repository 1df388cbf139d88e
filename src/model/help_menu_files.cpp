/*
 * Keeps the help-page rows and, beside them, a map from each caseless name to its last row's
 * index, updated by every push_back and clear so that FileFor is one lookup.
 */
#include "model/help_menu_files.h"

#include "model/text_functions.h"

namespace kestrolane {

HelpMenuFileList::HelpMenuFileList(std::initializer_list<Row> rows) {
    for (const Row& row : rows)
        push_back(row);
}

HelpMenuFileList& HelpMenuFileList::operator=(std::initializer_list<Row> rows) {
    clear();
    for (const Row& row : rows)
        push_back(row);
    return *this;
}

void HelpMenuFileList::push_back(const Row& row) {
    rows_.push_back(row);
    // A repeated name overwrites its entry, so the map keeps the latest row.
    lastRow_[Text::CaselessKey(row[0])] = rows_.size() - 1;
}

void HelpMenuFileList::clear() {
    rows_.clear();
    lastRow_.clear();
}

QString HelpMenuFileList::FileFor(const QString& name) const {
    const auto found = lastRow_.find(Text::CaselessKey(name));
    return found == lastRow_.end() ? QString() : rows_[found->second][1];
}

} // namespace kestrolane

#pragma once
// The help-page table: one row per help entry made from the help index, column 0 the entry's
// name, column 1 its page file. Every opening of a help window appends the whole index again, so
// the rows only grow while the program runs (ResetState empties them).
//
// A choice of an entry asks for its page: the last row whose name equals the entry's without
// regard to letter case. That answer comes from an index of the rows by name, kept in step with
// every change of the table (the table can be changed only through the members below), so a
// lookup does not walk rows that grow with every opening.

#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrolane {

class HelpMenuFileList {
public:
    using Row = std::array<QString, 2>;

    HelpMenuFileList() = default;
    HelpMenuFileList(std::initializer_list<Row> rows);
    HelpMenuFileList& operator=(std::initializer_list<Row> rows);

    void push_back(const Row& row);
    void clear();

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Row>::const_iterator end() const { return rows_.end(); }

    // Column 1 of the last row whose column 0 equals name without regard to letter case; empty
    // text when no row does.
    QString FileFor(const QString& name) const;

private:
    std::vector<Row> rows_;
    std::unordered_map<std::u32string, std::size_t> lastRow_; // caseless name -> last row
};

} // namespace kestrolane

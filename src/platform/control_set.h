#pragma once
// Control sets: controls of one name told apart by an index, as option buttons of one group.
//
// A member is an ordinary control that knows its index in its set (SetMember). A ControlSet holds
// the members numbered from 0 without gaps, each at its index. set(i) answers member i or nullptr
// when the set has no such member; set[i] throws std::out_of_range instead. Create() makes the
// next member from the set's factory (the window installs one that copies the design settings of
// the set's first-made member), or answers nullptr without a factory.

#include <QtGlobal>

#include <climits>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace kestrolane {

// Index carried by a control that belongs to no control set.
inline constexpr int kNoSetIndex = INT_MIN;

// A member of a control set: an ordinary control that knows its index in its set.
template <class Base> class SetMember : public Base {
public:
    SetMember(int index, QWidget* parent) : Base(parent), index_(index) {}
    int Index() const { return index_; }

private:
    int index_;
};

template <class Member> class ControlSet {
public:
    Member* operator()(qint64 index) const {
        return index >= 0 && index < static_cast<qint64>(members_.size())
                   ? members_[static_cast<size_t>(index)]
                   : nullptr;
    }
    Member* operator[](size_t index) const { return members_.at(index); }
    size_t size() const { return members_.size(); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }
    Member* Create() {
        Member* member = factory_ ? factory_(static_cast<int>(members_.size())) : nullptr;
        if (member) Add(member);
        return member;
    }

    // Used by the layout code only. A member takes the place of its own index, whatever the
    // order in which the members are made.
    void Add(Member* member) {
        const auto at = static_cast<size_t>(member->Index());
        if (members_.size() <= at) members_.resize(at + 1, nullptr);
        members_[at] = member;
    }
    void SetFactory(std::function<Member*(int index)> factory) { factory_ = std::move(factory); }

private:
    std::vector<Member*> members_;
    std::function<Member*(int index)> factory_;
};

} // namespace kestrolane

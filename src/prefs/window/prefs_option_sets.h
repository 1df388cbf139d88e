#pragma once
// The Preferences window's five option-button sets. Each set has a class of its own, so that a
// set's handler can tell its members from any other option button, the main window's sets of the
// same short names (rbPressurized, rbProjectType) included. A member is made with its index in
// the set, keeps it for life and is otherwise a plain QRadioButton.

#include <QRadioButton>

namespace kestrolane::prefs {

class PrefsOptionButton : public QRadioButton {
public:
    PrefsOptionButton(int index, QWidget* parent) : QRadioButton(parent), index_(index) {}
    // Place in the set, from 0 without gaps.
    int Index() const { return index_; }

private:
    int index_;
};

// 0 "Single Family Residence", 1 "Multiple Family Residence", 2 "Commerical"
class rbProjectType : public PrefsOptionButton {
    using PrefsOptionButton::PrefsOptionButton;
};
// 0 "Pressurized", 1 "Non-Pressurized"
class rbPressurized : public PrefsOptionButton {
    using PrefsOptionButton::PrefsOptionButton;
};
// Unit set of the Pressurized page: 0 US, 1 metric
class rbPUSMetric : public PrefsOptionButton {
    using PrefsOptionButton::PrefsOptionButton;
};
// Unit set of the Non-Pressurized page: 0 US, 1 metric
class rbNPUSMetric : public PrefsOptionButton {
    using PrefsOptionButton::PrefsOptionButton;
};
// Unit set of the Pipes page's user pipe types: 0 US, 1 metric
class rbUSMetricPipe : public PrefsOptionButton {
    using PrefsOptionButton::PrefsOptionButton;
};

} // namespace kestrolane::prefs

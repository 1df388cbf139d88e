#pragma once
// The help window's page viewer: a QTextBrowser that takes the pictures of the pages it shows
// from the run's kept help pictures (help_pictures.h), so that opening the window again decodes
// no screenshot twice; every other resource it loads as QTextBrowser does.

#include <QTextBrowser>
#include <QVariant>

namespace kestrolane {

class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent) : QTextBrowser(parent) {}
    QVariant loadResource(int type, const QUrl& name) override;
};

} // namespace kestrolane

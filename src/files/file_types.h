#pragma once
// The program's three document types: the pressurized project (".vxi"), the pump data (".vxp")
// and the old non-pressurized project (".vxn"). The open dialog filters by all three, the save
// dialog offers the project type only. On this platform the desktop learns the types from the
// MIME database (packaging/); here they serve as the dialogs' filters.
//
// FileTypes::_Initialize makes the types once at start-up, before the application object; until
// then the getters answer null and pAllFileTypes is empty.

#include "platform/file_dialogs.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kestrolane {

// A document type as the desktop framework describes one. The Mac type and creator codes serve
// nothing on Linux and are kept as the type's identity.
class DocumentType {
public:
    QString Name;
    QStringList Extensions; // with the leading point
    QString MacType;        // without the point
    QString MacCreator;
    QString MIMEType; // empty: the MIME database knows the types by their extensions
    bool Imported = false;
    QStringList ConformsTo;
    QString UTI; // not set

    // The type's name. The first call registers the type in the program's table of document
    // types (RegisteredTypes); later calls only answer the name.
    QString ToText();
    bool Registered() const { return registered_; }

private:
    bool registered_ = false;
};
using DocumentTypePtr = std::shared_ptr<DocumentType>;

namespace FileTypes {

// Makes, lists and registers the three types, in the order pressurized, pump data, old
// non-pressurized. Runs once; a second call changes nothing.
void _Initialize();

DocumentTypePtr KestrolaneP();
DocumentTypePtr PumpDataFile();
DocumentTypePtr KestrolaneNPold();
// The types _Initialize made, in its order.
const std::vector<DocumentTypePtr>& pAllFileTypes();
// The registered types, in the order they were registered.
const std::vector<DocumentTypePtr>& RegisteredTypes();

// "Kestrolane Pressurized File;Kestrolane PumpData File;Kestrolane Old NonPressurized File;"
QString All();

// The dialog filters for a list of type names separated by ";" (such as All()): first one
// entry showing every listed type together, then one entry per type. Throws
// NilObjectException before _Initialize and for a name that is not a registered type.
QList<platform::FileFilter> Filters(const QString& typeNames);
// The dialog filter of one type. Throws NilObjectException for a null type.
platform::FileFilter Filter(const DocumentTypePtr& type);

} // namespace FileTypes
} // namespace kestrolane

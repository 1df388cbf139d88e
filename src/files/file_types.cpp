/*
 * Builds the three document types in a function-local static table and turns type names into
 * dialog filters. _Initialize calls make once per type. make appends the type to the creation list
 * and then calls ToText. The first ToText call finds the type's own shared pointer in that list by
 * address and appends it to the registration list. Filters looks names up only among registered
 * types.
 */
#include "files/file_types.h"

#include "model/runtime_exception.h"
#include "model/text_functions.h"

namespace kestrolane {

namespace {

struct TypeSet {
    DocumentTypePtr pressurized;
    DocumentTypePtr pumpData;
    DocumentTypePtr oldNonPressurized;
    std::vector<DocumentTypePtr> all;
    std::vector<DocumentTypePtr> registered;
};

// The table is a function-local static, so it is built on first use whatever the start-up order.
TypeSet& types() {
    static TypeSet set;
    return set;
}

DocumentTypePtr make(const char* name, const char* extension, const char* macType) {
    auto type = std::make_shared<DocumentType>();
    type->Name = QString::fromLatin1(name);
    type->Extensions = QStringList{QString::fromLatin1(extension)};
    type->MacType = QString::fromLatin1(macType);
    type->MacCreator = QStringLiteral("VKLs");
    type->MIMEType = QString();
    type->Imported = true;
    type->ConformsTo = QStringList();
    types().all.push_back(type);
    // This call must follow the push_back above, because ToText searches the list by address. If
    // it ran first, nothing would be found, yet the flag would still be set and no later call
    // would register the type.
    type->ToText(); // registers it
    return type;
}

} // namespace

QString DocumentType::ToText() {
    if (!registered_) {
        registered_ = true;
        for (const DocumentTypePtr& t : types().all)
            if (t.get() == this) types().registered.push_back(t);
    }
    return Name;
}

namespace FileTypes {

void _Initialize() {
    TypeSet& set = types();
    // A non-null pressurized type marks the table as already made.
    if (set.pressurized) return;
    set.pressurized = make("Kestrolane Pressurized File", ".vxi", "vxi");
    set.pumpData = make("Kestrolane PumpData File", ".vxp", "vxp");
    set.oldNonPressurized = make("Kestrolane Old NonPressurized File", ".vxn", "vxn");
}

DocumentTypePtr KestrolaneP() {
    return types().pressurized;
}

DocumentTypePtr PumpDataFile() {
    return types().pumpData;
}

DocumentTypePtr KestrolaneNPold() {
    return types().oldNonPressurized;
}

const std::vector<DocumentTypePtr>& pAllFileTypes() {
    return types().all;
}

const std::vector<DocumentTypePtr>& RegisteredTypes() {
    return types().registered;
}

QString All() {
    return QStringLiteral(
        "Kestrolane Pressurized File;Kestrolane PumpData File;Kestrolane Old NonPressurized File;");
}

platform::FileFilter Filter(const DocumentTypePtr& type) {
    const DocumentType& t = Deref(type);
    return platform::FileFilter{t.Name, t.Extensions};
}

QList<platform::FileFilter> Filters(const QString& typeNames) {
    QList<platform::FileFilter> each;
    platform::FileFilter together;
    QStringList captions;
    for (const QString& name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        DocumentTypePtr found;
        for (const DocumentTypePtr& t : types().registered)
            if (t && Text::SameText(t->Name, name)) found = t;
        if (!found) throw NilObjectException(QStringLiteral("No document type named \"%1\"").arg(name));
        each << Filter(found);
        captions << found->Name;
        together.extensions << found->Extensions;
    }
    // With one name, only its own entry is returned. All() gives three names and so four filters:
    // first a combined one captioned with the three names joined by ", " and holding all three
    // extensions, then one filter per type.
    if (each.size() < 2) return each;
    together.caption = captions.join(QStringLiteral(", "));
    each.prepend(together);
    return each;
}

} // namespace FileTypes
} // namespace kestrolane

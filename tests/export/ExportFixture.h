#pragma once

#include "display/MultiStateControl.h"
#include "shell/EditorFixture.h"

#include <QImage>

namespace ink {

// The editor open on its page, past the help, with the photo folder's path at hand.
class ExportFixture : public EditorFixture {
protected:
    void SetUp() override { openEditorSeenHelp(); }

    EditorScreen& screen() const { return editor->editorScreen(); }
    int cameraState() const { return screen().cameraButton->currentState(); }
    QString photoPath(const QString& name) const
    {
        return storage.rootPath(Storage::Root::Documents) + QStringLiteral("/DCIM/Camera/") + name;
    }
    QStringList photos() const
    {
        const auto names = storage.list(Storage::Root::Documents, QStringLiteral("DCIM/Camera"));
        return names ? *names : QStringList();
    }
    QImage sharedPicture(std::size_t index = 0) const { return native.shares().at(index).at(0); }
};

} // namespace ink

// Windows and macOS: the clipboard answers at once, through Qt.
#include "ui/platform/clipboard.h"

namespace ui {

std::unique_ptr<PendingClipboardRead>
readClipboardText(ClipboardSource source, const ClipboardRequest &request, ClipboardAnswer answer) {
    readWithQClipboard(source, request, answer);
    return nullptr;
}

} // namespace ui

// Windows and macOS: the clipboard answers at once, through Qt.
#include "ui/platform/clipboard.h"

namespace ui {

std::unique_ptr<PendingClipboardRead> readClipboardText(ClipboardSource source,
                                                        ClipboardAnswer answer) {
    readWithQClipboard(source, answer);
    return nullptr;
}

} // namespace ui

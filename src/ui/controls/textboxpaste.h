#pragma once
// The paste of a one-line text box, read without waiting (ui/platform/clipboard.h): the paste
// key (Shift+Insert, and Ctrl+V where it reaches the box), a middle click's X11 selection and
// the box's menu (ui/controls/textboxmenu.h). A second paste, an edit that the user makes, the
// box hiding (its window closing too) or cancel() abandons the paste under way, whose text then
// never arrives. A read-only box takes no paste.
//
// What differs between the boxes is said when the paste is made: where a text goes (in at the
// cursor, over the selection, as Qt's own paste puts it; or to functions of the box's own, which
// take the text piece by piece as it arrives, so that a long text is never held whole), and
// whether the box's menu shows the window's keys for Copy and Paste.

#include <QObject>

#include <functional>
#include <optional>

class QLineEdit;
class QString;

namespace ui {

class ClipboardReader;
enum class ClipboardSource;

class TextBoxPaste : public QObject {
    Q_OBJECT
public:
    enum class Keys { Shown, Hidden };
    // A box that takes a pasted text itself: `begin` as a paste is asked for, `part` for each
    // piece of its text in order, `end` once it has all come. A paste abandoned meanwhile never
    // ends.
    struct InParts {
        std::function<void()> begin;
        std::function<void(const QString &part)> part;
        std::function<void()> end;
    };

    // A paste goes in at the cursor.
    TextBoxPaste(QLineEdit &box, Keys menuKeys);
    // The box takes a paste itself, so the press of a middle click does not place the cursor.
    TextBoxPaste(QLineEdit &box, InParts inParts, Keys menuKeys);

    // Reads `source` and hands its text on as the box says.
    void paste(ClipboardSource source);
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextBoxPaste(QLineEdit &box, std::optional<InParts> inParts, Keys menuKeys);

    QLineEdit &box_;
    std::optional<InParts> inParts_;
    Keys menuKeys_;
    ClipboardReader *reader_;
};

} // namespace ui

#pragma once
// The paste of a one-line text box, read without waiting (ui/platform/clipboard.h): the paste
// key (Shift+Insert, and Ctrl+V where it reaches the box), a middle click's X11 selection and
// the box's menu (ui/controls/textboxmenu.h). A second paste, an edit that the user makes, the
// box hiding (its window closing too) or cancel() abandons the paste under way, whose text then
// never arrives. A read-only box takes no paste.
//
// What differs between the boxes is said when the paste is made: where a text goes (in at the
// cursor, over the selection, as Qt's own paste puts it; or to a function of the box's own, which
// takes the text whole), and whether the box's menu shows the window's keys for Copy and Paste.

#include <QObject>

#include <functional>

class QLineEdit;
class QString;

namespace ui {

class ClipboardReader;
enum class ClipboardSource;

class TextBoxPaste : public QObject {
    Q_OBJECT
public:
    // What the box does with a pasted text that holds something; an empty text changes nothing.
    using Take = std::function<void(const QString &text)>;
    enum class Keys { Shown, Hidden };

    // With no `take`, a paste goes in at the cursor. With one, the box takes each text whole, so
    // the press of a middle click does not place the cursor either.
    TextBoxPaste(QLineEdit &box, Take take, Keys menuKeys);

    // Reads `source` and hands its text on as the box says.
    void paste(ClipboardSource source);
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit &box_;
    Take take_;
    Keys menuKeys_;
    ClipboardReader *reader_;
};

} // namespace ui

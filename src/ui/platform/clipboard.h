#pragma once
// The desktop's clipboard, as the colour commands use it.
//
// Copying puts a text or an image there at once. Pasting reads it through a ClipboardReader,
// which hands the text on when it has come: where the desktop answers at once (Windows, Wayland,
// or a clipboard that this program owns) before `read` returns, on X11 later, from the event
// loop, so that a program that holds the clipboard and never answers cannot freeze the window
// or hold off the end of the program. A read that gets no answer within about a second gives
// an empty text, as a clipboard that holds none.

#include <QImage>
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

namespace ui {

// Puts the text on the clipboard and, where the desktop has one (X11), the selection too, so
// that a middle click pastes it as well.
void copyToClipboard(const QString &text);

// Puts the image on the clipboard (as PNG for programs that paste images).
void copyImageToClipboard(const QImage &image);

// Where a paste comes from: the clipboard (Ctrl+V, "Paste"), or on X11 the selection that a
// middle click puts in.
enum class ClipboardSource { Clipboard, Selection };

// Whether the desktop has a selection apart from the clipboard (X11).
bool selectionSupported();

// A read of the clipboard's text under way; ending it abandons the read.
class PendingClipboardRead {
public:
    virtual ~PendingClipboardRead() = default;
};

// How a text is handed on: the clipboard's or the selection's text, empty where it holds none
// or did not answer.
using ClipboardAnswer = std::function<void(const QString &text)>;

// What a read may ask beyond the whole text, so that a long text costs little. With a `bound`,
// a text longer than that many bytes (UTF-8) is not read on: the read ends at once, through
// `tooLong` with the length that the owner tells (at least the bound), and the answer never
// comes. With `part`, the text comes to it piece by piece as it arrives, never a character split,
// and the answer then says only that it has ended (an empty text).
struct ClipboardRequest {
    std::size_t bound = 0; // none
    std::function<void(std::size_t length)> tooLong;
    std::function<void(const QString &part)> part;
};

// Hands a text read whole on as `request` asks: too long, in one part, or as the answer.
void answerWholeText(const QString &text, const ClipboardRequest &request,
                     const ClipboardAnswer &answer);

// Reads one text at a time for one paste command: a new read, or cancel(), abandons the one
// under way, whose text then never arrives; so does the reader's end.
class ClipboardReader : public QObject {
    Q_OBJECT
public:
    explicit ClipboardReader(QObject *parent);
    ~ClipboardReader() override;

    void read(ClipboardSource source, ClipboardAnswer done, ClipboardRequest request = {});
    void cancel();

private:
    void answered(quint64 read, const QString &text);
    // The read ends without an answer (a text over the bound).
    void ended(quint64 read);

    std::unique_ptr<PendingClipboardRead> pending_;
    ClipboardAnswer done_;
    quint64 read_ = 0;
};

// Replaces how texts are read, for tests: the hook is given each read and the function that
// answers it, which it may call at once, later or never; an empty hook restores the desktop's.
using ClipboardReadHook = std::function<void(ClipboardSource source, ClipboardAnswer answer)>;
void setClipboardReadHook(ClipboardReadHook hook);

// The platform's read (clipboard_x11.cpp on X11 systems, clipboard_native.cpp elsewhere): calls
// `answer` or the request's `tooLong` exactly once, before returning or later, unless the read
// it returns is ended first.
std::unique_ptr<PendingClipboardRead>
readClipboardText(ClipboardSource source, const ClipboardRequest &request, ClipboardAnswer answer);

// The read through Qt's clipboard, which waits for the answer: for the desktops that answer at
// once and for a clipboard that this program owns.
void readWithQClipboard(ClipboardSource source, const ClipboardRequest &request,
                        const ClipboardAnswer &answer);

} // namespace ui

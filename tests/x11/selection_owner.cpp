// An X client that takes the clipboard and the primary selection, for the paste tests:
//   selection_owner silent
// owns both and answers no request, as a program that hangs does;
//   selection_owner incr FILE
// answers every request for UTF8_STRING with the file's bytes in an INCR transfer of 64 KiB
// parts, and any other request with a refusal.
// It prints "ready" once it owns both, and for an INCR transfer "sent BYTES in PARTS parts" when
// the requestor has taken the last; it runs until it is killed.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

constexpr std::size_t partSize = 64 * 1024;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return a;
}

// A transfer under way, by the requestor's window and property.
struct Transfer {
    xcb_atom_t property;
    std::size_t sent = 0;
    int parts = 0;
    bool ended = false;
};

} // namespace

int main(int argc, char **argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "silent" && !(mode == "incr" && argc > 2)) {
        std::fprintf(stderr, "usage: selection_owner silent | incr FILE\n");
        return 2;
    }
    std::string text;
    if (mode == "incr") {
        std::ifstream file(argv[2], std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), {});
    }
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "selection_owner: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING"), incr = atom(c, "INCR");
    for (const char *name : {"CLIPBOARD", "PRIMARY"}) {
        xcb_set_selection_owner(c, window, atom(c, name), XCB_CURRENT_TIME);
    }
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    std::map<xcb_window_t, Transfer> transfers;
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7F;
        if (mode == "incr" && type == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_NONE;
            if (request->target == utf8 && request->property != XCB_NONE) {
                // The size first, as INCR; the parts follow each deletion of the property.
                const std::uint32_t size = std::uint32_t(text.size());
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, request->requestor, XCB_CW_EVENT_MASK, &events);
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    incr, 32, 1, &size);
                transfers[request->requestor] = Transfer{request->property};
                notify.property = request->property;
            }
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char *>(&notify));
            xcb_flush(c);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
            const auto found = transfers.find(change->window);
            if (found != transfers.end() && change->atom == found->second.property &&
                change->state == XCB_PROPERTY_DELETE) {
                Transfer &transfer = found->second;
                if (transfer.ended) {
                    std::printf("sent %zu in %d parts\n", transfer.sent, transfer.parts);
                    std::fflush(stdout);
                    transfers.erase(found);
                } else {
                    const std::size_t size = std::min(partSize, text.size() - transfer.sent);
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, change->window, transfer.property,
                                        utf8, 8, std::uint32_t(size), text.data() + transfer.sent);
                    transfer.sent += size;
                    transfer.parts += size > 0 ? 1 : 0;
                    transfer.ended = size == 0; // the empty part ends it
                    xcb_flush(c);
                }
            }
        }
        std::free(event);
    }
    return 0;
}

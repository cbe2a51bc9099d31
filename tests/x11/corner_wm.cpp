// A stand-in window manager that places every window itself: it stands each new window at the
// screen's corner (0,0) as it maps it, and grants a window's requests for its size and stacking
// but never for its place, as a window manager that ignores the program's request does. It
// draws no frames and knows no conventions (EWMH). Prints "ready" once it manages the screen.
//   corner_wm
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "corner_wm: cannot connect to the X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t *error = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "corner_wm: another window manager runs\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto *request = reinterpret_cast<xcb_map_request_event_t *>(event);
            const std::uint32_t corner[] = {0, 0};
            xcb_configure_window(c, request->window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                 corner);
            xcb_map_window(c, request->window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto *request = reinterpret_cast<xcb_configure_request_event_t *>(event);
            // Everything asked for but the place, in the order the values go.
            std::uint32_t values[5];
            std::uint16_t granted = 0;
            int n = 0;
            const auto grant = [&](std::uint16_t bit, std::uint32_t value) {
                if (request->value_mask & bit) {
                    granted |= bit;
                    values[n++] = value;
                }
            };
            grant(XCB_CONFIG_WINDOW_WIDTH, request->width);
            grant(XCB_CONFIG_WINDOW_HEIGHT, request->height);
            grant(XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width);
            grant(XCB_CONFIG_WINDOW_SIBLING, request->sibling);
            grant(XCB_CONFIG_WINDOW_STACK_MODE, request->stack_mode);
            if (granted) {
                xcb_configure_window(c, request->window, granted, values);
            }
            break;
        }
        default:
            break;
        }
        std::free(event);
        xcb_flush(c);
    }
    return 0;
}

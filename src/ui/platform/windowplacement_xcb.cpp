#include "ui/platform/windowplacement_xcb.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace ui::x11 {

xcb_connection_t *connection() {
    if (QGuiApplication::platformName() != "xcb") {
        return nullptr; // the offscreen platform answers as an X11 application too
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

ManagerAtoms managerAtoms(xcb_connection_t *c) {
    const char *const names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                 "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        cookies[i] = xcb_intern_atom(c, false, std::uint16_t(std::strlen(names[i])), names[i]);
    }
    xcb_atom_t atoms[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const auto reply = owned(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

std::vector<std::uint32_t> property(xcb_connection_t *c, xcb_get_property_cookie_t cookie,
                                    xcb_atom_t type) {
    const auto reply = owned(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type, std::uint32_t maxItems) {
    return xcb_get_property(c, false, window, name, type, 0, maxItems);
}

std::vector<std::uint32_t> property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type, std::uint32_t maxItems) {
    return property(c, askProperty(c, window, name, type, maxItems), type);
}

xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_window_t onlyRoot(xcb_connection_t *c) {
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (xcb_setup_roots_length(setup) != 1) {
        return XCB_WINDOW_NONE;
    }
    return xcb_setup_roots_iterator(setup).data->root;
}

bool managerRuns(xcb_connection_t *c, xcb_window_t root) {
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr));
    return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

bool managerSupports(xcb_connection_t *c, xcb_window_t root, const ManagerAtoms &atoms,
                     xcb_atom_t feature) {
    if (feature == XCB_ATOM_NONE) {
        return false;
    }
    const auto managerCookie = askProperty(c, root, atoms.check, XCB_ATOM_WINDOW, 1);
    const auto supportedCookie = askProperty(c, root, atoms.supported, XCB_ATOM_ATOM, 4096);
    const auto manager = property(c, managerCookie, XCB_ATOM_WINDOW);
    const auto supported = property(c, supportedCookie, XCB_ATOM_ATOM);
    if (manager.size() != 1 ||
        property(c, manager[0], atoms.check, XCB_ATOM_WINDOW, 1) != manager) {
        return false;
    }
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

namespace {

// A window's place on the root and its size, as the X server tells them.
std::optional<WindowGeometry> geometryOf(xcb_connection_t *c, xcb_window_t window,
                                         xcb_window_t root) {
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto origin = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!geometry || !origin) {
        return std::nullopt;
    }
    return WindowGeometry{.origin = {origin->dst_x, origin->dst_y},
                          .size = {geometry->width, geometry->height},
                          .border = geometry->border_width};
}

// The window manager's window that holds `window`: the one whose parent is the root.
xcb_window_t holderOf(xcb_connection_t *c, xcb_window_t parent, xcb_window_t root) {
    xcb_window_t holder = parent;
    while (holder != root && holder != XCB_WINDOW_NONE) {
        const auto up = owned(xcb_query_tree_reply(c, xcb_query_tree(c, holder), nullptr));
        if (!up || up->parent == root || up->parent == XCB_WINDOW_NONE) {
            break;
        }
        holder = up->parent;
    }
    return holder;
}

} // namespace

std::optional<QRect> onRoot(xcb_connection_t *c, xcb_window_t window, xcb_window_t root) {
    const std::optional<WindowGeometry> geometry = geometryOf(c, window, root);
    return geometry ? std::optional(outsideOf(*geometry)) : std::nullopt;
}

std::optional<StandingFrame> standingFrame(xcb_connection_t *c, xcb_window_t window) {
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree) {
        return std::nullopt;
    }
    const xcb_window_t root = tree->root;
    const std::optional<WindowGeometry> client = geometryOf(c, window, root);
    if (!client) {
        return std::nullopt;
    }
    const ManagerAtoms atoms = managerAtoms(c);
    const auto extents = property(c, window, atoms.extents, XCB_ATOM_CARDINAL, 4);
    const bool reparented = tree->parent != root;
    std::optional<WindowGeometry> holder;
    if (reparented && !frameExtents(extents)) {
        holder = geometryOf(c, holderOf(c, tree->parent, root), root);
    }
    return frameAsItStands(*client, extents, reparented, holder);
}

void moveWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner) {
    const std::uint32_t values[] = {std::uint32_t(std::int32_t(corner.x())),
                                    std::uint32_t(std::int32_t(corner.y()))};
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

void moveFramedWindow(xcb_connection_t *c, xcb_window_t window, QPoint corner) {
    const std::optional<StandingFrame> frame = standingFrame(c, window);
    moveWindow(c, window, frame ? framedMoveTarget(*frame, corner) : corner);
}

bool viewable(xcb_connection_t *c, xcb_window_t window) {
    const auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace ui::x11

// Preloaded into a program by bench/startup.sh (LD_PRELOAD): reports the
// moment the first frame of its window titled $FIRST_FRAME_TITLE reaches
// the X server, and the processor time the program has used by then.
//
// It watches the program's calls into libxcb, which every Qt program on X11
// makes alike: the window is known by the title it bears (a text property
// last set to it; Qt gives a window without a title the application's
// name until it has one, and windows that bypass the window manager, as a
// tray icon or a popup, are left out), its frame by the first image put
// onto it, and the frame reaches the server with the next flush of the
// connection. At that flush one line goes to the FIFO $FIRST_FRAME_FIFO:
// the wall-clock time (seconds since the epoch) and the processor time of
// every thread, user and system (seconds).

#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

std::atomic<bool> painted{false};
std::atomic<bool> reported{false};

// What is known of the windows a start makes, as many as it makes.
struct Property
{
    xcb_window_t window;
    xcb_atom_t atom;
    bool isTitle;
};
std::mutex known;
std::array<xcb_window_t, 64> unmanaged{};
size_t unmanagedCount = 0;
std::array<Property, 256> properties{};
size_t propertyCount = 0;

void addUnmanaged(xcb_window_t window)
{
    const std::lock_guard<std::mutex> hold(known);
    if (unmanagedCount < unmanaged.size())
        unmanaged[unmanagedCount++] = window;
}

void noteProperty(xcb_window_t window, xcb_atom_t atom, bool isTitle)
{
    const std::lock_guard<std::mutex> hold(known);
    const auto end = properties.begin() + static_cast<long>(propertyCount);
    const auto found = std::find_if(properties.begin(), end, [&](const Property &p) {
        return p.window == window && p.atom == atom;
    });
    if (found != end)
        found->isTitle = isTitle;
    else if (propertyCount < properties.size())
        properties[propertyCount++] = {window, atom, isTitle};
}

bool bearsTitle(xcb_window_t window)
{
    const std::lock_guard<std::mutex> hold(known);
    const auto unmanagedEnd = unmanaged.begin() + static_cast<long>(unmanagedCount);
    if (std::find(unmanaged.begin(), unmanagedEnd, window) != unmanagedEnd)
        return false;
    return std::any_of(properties.begin(), properties.begin() + static_cast<long>(propertyCount),
                       [window](const Property &p) { return p.window == window && p.isTitle; });
}

// The real function, from the library that the program has loaded by the
// time it calls it (Qt's platform plugin loads them privately, out of
// reach of RTLD_NEXT).
template <typename Function>
Function real(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return reinterpret_cast<Function>(handle != nullptr ? dlsym(handle, name) : dlsym(RTLD_NEXT, name));
}

constexpr const char *kXcb = "libxcb.so.1";

void notePaint(xcb_drawable_t drawable)
{
    if (!painted.load() && bearsTitle(drawable))
        painted.store(true);
}

void report()
{
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                       + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const char *fifo = std::getenv("FIRST_FRAME_FIFO");
    if (fifo == nullptr)
        return;
    const int fd = open(fifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld.%06ld %.6f\n", static_cast<long long>(wall.tv_sec),
                                     wall.tv_nsec / 1000, cpu);
    if (length > 0 && write(fd, line, static_cast<size_t>(length)) < 0)
        std::perror("firstframe");
    close(fd);
}

} // namespace

extern "C" {

xcb_void_cookie_t xcb_create_window(xcb_connection_t *c, uint8_t depth, xcb_window_t wid, xcb_window_t parent,
                                    int16_t x, int16_t y, uint16_t width, uint16_t height, uint16_t border_width,
                                    uint16_t _class, xcb_visualid_t visual, uint32_t value_mask,
                                    const void *value_list)
{
    static const auto next = real<decltype(&xcb_create_window)>(kXcb, "xcb_create_window");
    if ((value_mask & XCB_CW_OVERRIDE_REDIRECT) != 0) {
        // One value for each bit of the mask, lowest bit first.
        const int at = __builtin_popcount(value_mask & (XCB_CW_OVERRIDE_REDIRECT - 1));
        if (static_cast<const uint32_t *>(value_list)[at] != 0)
            addUnmanaged(wid);
    }
    return next(c, depth, wid, parent, x, y, width, height, border_width, _class, visual, value_mask, value_list);
}

xcb_void_cookie_t xcb_change_property(xcb_connection_t *c, uint8_t mode, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint8_t format, uint32_t length, const void *data)
{
    static const auto next = real<decltype(&xcb_change_property)>(kXcb, "xcb_change_property");
    const char *title = std::getenv("FIRST_FRAME_TITLE");
    if (title != nullptr && format == 8 && mode == XCB_PROP_MODE_REPLACE)
        noteProperty(window, property, length == std::strlen(title) && std::memcmp(data, title, length) == 0);
    return next(c, mode, window, property, type, format, length, data);
}

// As libxcb-shm declares it (the segment is a 32-bit id); its header need
// not be installed.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                    uint8_t depth, uint8_t format, uint8_t send_event, uint32_t shmseg,
                                    uint32_t offset)
{
    static const auto next = real<decltype(&xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
    notePaint(drawable);
    return next(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
                format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t *data)
{
    static const auto next = real<decltype(&xcb_put_image)>(kXcb, "xcb_put_image");
    notePaint(drawable);
    return next(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t *c, xcb_drawable_t src_drawable, xcb_drawable_t dst_drawable,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x, int16_t dst_y,
                                uint16_t width, uint16_t height)
{
    static const auto next = real<decltype(&xcb_copy_area)>(kXcb, "xcb_copy_area");
    notePaint(dst_drawable);
    return next(c, src_drawable, dst_drawable, gc, src_x, src_y, dst_x, dst_y, width, height);
}

int xcb_flush(xcb_connection_t *c)
{
    static const auto next = real<decltype(&xcb_flush)>(kXcb, "xcb_flush");
    const int flushed = next(c);
    if (painted.load() && !reported.exchange(true))
        report();
    return flushed;
}

} // extern "C"

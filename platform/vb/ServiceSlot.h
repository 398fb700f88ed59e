#pragma once
// The holder behind an injectable service's instance() and setInstance(): the instance a caller
// installed, or else `Default`, made on first use. A service class keeps its own static API and
// forwards to the slot from its .cpp, so the slot lives in that one translation unit:
//
//     using Slot = vb::ServiceSlot<ClipboardService, SystemClipboard>;
//     ClipboardService& ClipboardService::instance() { return Slot::instance(); }
//     void ClipboardService::setInstance(std::unique_ptr<ClipboardService> s) { Slot::setInstance(std::move(s)); }
//
// Like the services themselves, it is used from the GUI thread only and takes no lock.

#include <memory>
#include <utility>

namespace vb {

template <typename T, typename Default> class ServiceSlot final {
public:
    ServiceSlot() = delete;

    /// The installed instance; a `Default` is made when none is installed.
    static T& instance() {
        std::unique_ptr<T>& service = held();
        if (!service)
            service = std::make_unique<Default>();
        return *service;
    }

    /// Installs `service` in place of the one held; nullptr returns to a `Default` at the next use.
    static void setInstance(std::unique_ptr<T> service) { held() = std::move(service); }

private:
    static std::unique_ptr<T>& held() {
        static std::unique_ptr<T> service;
        return service;
    }
};

} // namespace vb

// GraphicsDevice exports.
#include "api/exports.h"
#include "graphics/graphics_device.h"

using jorvel::GraphicsDevice;
namespace api = jorvel::api;

JORVEL_EXPORT JorvelGraphicsDevice JORVEL_CALL Jorvel_GraphicsDevice_New(void) {
    return api::New<GraphicsDevice>();
}

JORVEL_EXPORT void JORVEL_CALL Jorvel_GraphicsDevice_Delete(JorvelGraphicsDevice device) {
    api::Delete(device);
}

JORVEL_EXPORT uint8_t JORVEL_CALL Jorvel_GraphicsDevice_Initialize(JorvelGraphicsDevice device,
                                                                   JorvelModule direct3D9,
                                                                   const DeviceSettings* settings) {
    return api::Call(device, uint8_t{0}, [&](GraphicsDevice& d) {
        return api::Bool8(d.Initialize(static_cast<HMODULE>(direct3D9), settings));
    });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_Reset(JorvelGraphicsDevice device,
                                                                    const DeviceSettings* settings) {
    return api::Call(device, JORVEL_E_FAIL, [&](GraphicsDevice& d) { return d.Reset(settings); });
}

JORVEL_EXPORT JorvelHResult JORVEL_CALL Jorvel_GraphicsDevice_TestCooperativeLevel(JorvelGraphicsDevice device) {
    return api::Call(device, JORVEL_E_FAIL, [](GraphicsDevice& d) { return d.TestCooperativeLevel(); });
}

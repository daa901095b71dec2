#include <span>

#include "keyboards/key_map_file/key_map_file.h"
#include "service/key_dispatch/key_dispatch.h"

namespace dravost {

KeyDispatch::KeyDispatch(KeyEngine& engine, KeyboardPorts& ports,
                         HandleWindowEvents handle_window_events)
    : engine_(engine), ports_(ports), handle_window_events_(std::move(handle_window_events)) {}

KeyMap& KeyDispatch::MapOf(int model) {
  return key_maps_[keyboards::ServiceModel(model) != nullptr ? model : 0];
}

// The model is enabled whether or not its file can be read, so that its port is opened and polled.
void KeyDispatch::LoadKeyMap(const std::string& path, int model) {
  if (keyboards::ServiceModel(model) == nullptr) {
    return;
  }
  ports_.EnableModel(model);
  keyboards::ReadKeyMapFile(
      path, std::span<std::string>(key_maps_[model]).subspan(1, keyboards::kKeyMapFileKeys));
}

}  // namespace dravost

// SDL key codes to the platform's virtual-key numbers.
#pragma once

namespace engine::input {
// 0 for keys without a virtual-key number.
int vk_from_sdl(int sdl_keycode);
}  // namespace engine::input

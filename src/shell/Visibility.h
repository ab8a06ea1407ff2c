#pragma once

namespace ink {

enum class Visibility { Hidden, Shown };

} // namespace ink

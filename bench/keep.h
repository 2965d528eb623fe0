// Keeps a value that a measured loop computes and never uses, so the
// compiler cannot drop the work that made it.
#pragma once

namespace bench {

template <typename T>
void keep(const T& value) {
  asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace bench

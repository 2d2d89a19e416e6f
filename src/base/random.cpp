/*
 * Fills a vector of the requested length from OpenSSL's generator; zero bytes skips the call and
 * cannot fail.
 */
#include "base/random.hpp"

#include <openssl/rand.h>

#include "base/error.hpp"

namespace tindo {

std::vector<uint8_t> random_bytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  if (n > 0 && RAND_bytes(bytes.data(), static_cast<int>(n)) != 1) {
    throw Error("Tindo could not get random numbers from the system.");
  }
  return bytes;
}

}  // namespace tindo

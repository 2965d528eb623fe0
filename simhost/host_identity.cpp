/*
 * Looks up a host identity by its exact, case-sensitive --host name in a fixed two-entry table,
 * returning a copy or none.
 */
#include "simhost/host_identity.h"

namespace simhost {
namespace {

constexpr HostIdentity kHosts[] = {
    {"p3d4", "Prepar3D.exe", {4, 5, 14, 34698}},
    {"fsx", "fsx.exe", {10, 0, 61637, 0}},
};

}  // namespace

std::optional<HostIdentity> hostIdentityNamed(std::string_view name) {
  for (const auto& host : kHosts)
    if (host.name == name) return host;
  return std::nullopt;
}

}  // namespace simhost

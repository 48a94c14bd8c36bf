#pragma once

namespace Velmor::Framework {
class IAdService;
class PolicyService;
struct RewardedAdResultEvent;
namespace Persistent {}
}  // namespace Velmor::Framework
namespace VelmorContainer {}

/// The game is written on top of these libraries, and names their classes without a prefix.
namespace App {

using namespace Velmor;
using namespace Velmor::Framework;
using namespace Velmor::Framework::Persistent;
using namespace VelmorContainer;

}  // namespace App

// Anchors the framework library; the value types are header-only.
#include "framework/Color.h"
#include "framework/Event.h"
#include "framework/Geometry.h"
#include "framework/WeakRef.h"

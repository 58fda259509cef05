#include "common/presentation/PoolObject.h"

// PoolObject is plain data; its behaviour lives in ObjectPool.

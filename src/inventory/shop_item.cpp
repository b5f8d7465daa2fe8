#include "inventory/shop_item.h"

#include "inventory/weapon_shop_entry.h"

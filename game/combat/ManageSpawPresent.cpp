#include "game/combat/ManageSpawPresent.h"

void ManageSpawPresent::SetSoGiayDemDeRaQua() {}
void ManageSpawPresent::SetCountEnemytoSpawPow() {}
void ManageSpawPresent::DemGiayRaQua_() {}
void ManageSpawPresent::SpawPresenOnKillEnemy(Done_DestroyByContact&) {}
void ManageSpawPresent::ThaDuiGa(sky::Vec3) {}
void ManageSpawPresent::ThaNhieuDuiGa(sky::Vec3, int) {}
void ManageSpawPresent::Spaw() {}
void ManageSpawPresent::ShowGemEgect() {}

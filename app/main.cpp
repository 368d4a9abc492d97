#include <iostream>

int main() {
  std::cout << "Tabula: the application is not assembled yet; this placeholder only shows that the build works.\n";
  return 0;
}

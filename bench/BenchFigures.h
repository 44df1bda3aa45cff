#pragma once
// The figures a benchmark reports and the registry bench/main.cpp runs. A
// benchmark file registers its function with one static registrar:
//   const BenchRegistrar kRegistrar("engine", runEngineBenchmarks);
// Function-local storage keeps registration safe from static start-up order.
#include <string>
#include <utility>
#include <vector>

struct BenchFigure {
  std::string name;
  double value;
  std::string unit;
};

using BenchFunction = void (*)(std::vector<BenchFigure>& figures);

struct RegisteredBench {
  std::string name;
  BenchFunction run;
};

inline std::vector<RegisteredBench>& benchRegistry() {
  static std::vector<RegisteredBench> registry;
  return registry;
}

struct BenchRegistrar {
  BenchRegistrar(std::string name, BenchFunction run) { benchRegistry().push_back({std::move(name), run}); }
};

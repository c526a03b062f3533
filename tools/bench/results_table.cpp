/*
 * Prints the bench's report to standard output from one result per row: the timing table first,
 * then upload times and throughput, debris shares, texture memory, allocations and GL calls.
 * Samples are mostly reduced to medians, and ratios divide one median by another instead of
 * averaging per-frame ratios. The order of the results matters, because a debris share is printed
 * only where a debris row directly follows the plain row of the same size.
 */
#include "tools/bench/results_table.h"

#include <cstdio>
#include <string>

#include "tools/bench/debris_share.h"
#include "tools/bench/statistics.h"
#include "tools/bench/throughput.h"

namespace bench {
namespace {

double median(const std::vector<double>& values) { return quantile(values, 0.5); }

// A plugin median of 10 ms against a naive median of 40 ms gives 0.25. A naive median of 0 gives 0
// instead of a division by zero.
double medianRatio(const SizeResult& r) {
  const double naive = median(r.naiveMs);
  return naive > 0 ? median(r.pluginMs) / naive : 0.0;
}

// Each group title is 17 wide, to span a median and a p90 column of 8 with the space between them.
// The widths must change together with those in printRow.
void printHeading() {
  std::printf("\n%-16s %17s %17s %17s %8s %8s %13s %9s\n", "", "plugin ms", "copy ms", "naive fire ms", "plugin",
              "plugin", "heap allocs", "GL calls");
  std::printf("%-16s %8s %8s %8s %8s %8s %8s %8s %8s %13s %9s\n", "size", "median", "p90", "median", "p90", "median",
              "p90", "/copy", "/naive", "/frame (max)", "/frame");
}

void printRow(const SizeResult& r, bool allocationsVisible, bool glCallsCounted) {
  const double pluginMedian = median(r.pluginMs);
  const std::string size = std::to_string(r.size.width) + "x" + std::to_string(r.size.height) +
                           (r.debris ? " debris" : "");
  const double copyMedian = median(r.copyMs);
  const double naiveMedian = median(r.naiveMs);
  // "n/a" stays in place when the heap cannot be observed, so that a missing measurement is not
  // read as zero allocations.
  char allocations[32] = "n/a";
  if (allocationsVisible)
    std::snprintf(allocations, sizeof allocations, "%.0f (%.0f)", median(r.allocations), quantile(r.allocations, 1.0));
  char calls[32] = "n/a";
  if (glCallsCounted) std::snprintf(calls, sizeof calls, "%.0f", median(r.glCalls));
  // The /copy ratio is printed 7 wide plus its "x", which fills the same 8 characters as its
  // heading.
  std::printf("%-16s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.1fx %8.2f %13s %9s\n", size.c_str(), pluginMedian,
              quantile(r.pluginMs, 0.9), copyMedian, quantile(r.copyMs, 0.9), naiveMedian, quantile(r.naiveMs, 0.9),
              copyMedian > 0 ? pluginMedian / copyMedian : 0.0, naiveMedian > 0 ? pluginMedian / naiveMedian : 0.0,
              allocations, calls);
}

// The upload times and the throughput, from the rows without debris.
void printUploadAndThroughput(const std::vector<SizeResult>& results) {
  std::printf("\n/copy, /naive: plugin median over the copy pass's and the naive one-pass fire's median,\n"
              "measured in the same run, frames alternating. Input upload (host side, not in any frame time):");
  for (const SizeResult& r : results)
    if (!r.debris) std::printf(" %dx%d %.2f ms", r.size.width, r.size.height, median(r.uploadMs));
  std::printf("\n");
  for (const SizeResult& r : results)
    if (!r.debris)
      std::printf("%s\n", throughputLine(r.size.width, r.size.height, median(r.pluginMs), median(r.naiveMs)).c_str());
}

// What debris adds at each size, as a share of the naive fire's time: the difference of the two
// rows' plugin/naive ratios, each from its own run, so a load change between the runs cancels.
void printDebrisShares(const std::vector<SizeResult>& results) {
  // Written as k + 1 < size() because size() - 1 on an empty list would wrap round to a huge
  // unsigned number.
  for (size_t k = 0; k + 1 < results.size(); ++k) {
    const SizeResult& plain = results[k];
    const SizeResult& debris = results[k + 1];
    // Only a plain row directly followed by a debris row of the same size makes a pair; other
    // neighbours are passed over without a message.
    if (plain.debris || !debris.debris || plain.size.width != debris.size.width ||
        plain.size.height != debris.size.height)
      continue;
    // With ratios of 0.30 and 0.25 the share is 0.05. It can come out negative, which
    // debrisShareLine reports as a disturbed measurement.
    const double share = medianRatio(debris) - medianRatio(plain);
    // The two runs each timed the naive fire, so their medians are averaged to turn the share into
    // milliseconds: 40 and 44 give 42, and a share of 0.05 is then 2.1 ms.
    const double naive = (median(plain.naiveMs) + median(debris.naiveMs)) / 2;
    std::printf("%s\n", debrisShareLine(plain.size.width, plain.size.height, share, naive).c_str());
  }
}

// Per size, and per size with debris: the plugin's textures in all and per output pixel.
void printTextureMemory(const std::vector<SizeResult>& results) {
  std::printf("texture memory: the plugin's textures after the timed frames, level 0 at the bits its\n"
              "formats store, in all and per output pixel\n");
  for (const SizeResult& r : results) {
    // The cast comes before the multiplication so that the product is formed in double. At
    // 1920x1080, 16588800 bytes print as 16.6 MB (millions of bytes) and 8.0 bytes per pixel.
    const double pixels = static_cast<double>(r.size.width) * r.size.height;
    std::printf("  %dx%d%s: %.1f MB, %.1f bytes per pixel\n", r.size.width, r.size.height, r.debris ? " debris" : "",
                static_cast<double>(r.textureBytes) / 1e6, static_cast<double>(r.textureBytes) / pixels);
  }
}

void printAllocations(const std::vector<SizeResult>& results) {
  // Instantiation always allocates, so its count shows that the counter sees the plugin's heap.
  std::printf("heap allocs: operator new calls inside the plugin's calls, median (max) per timed frame;\n"
              "  while instantiating:");
  for (const SizeResult& r : results)
    std::printf(" %dx%d%s %llu", r.size.width, r.size.height, r.debris ? " debris" : "",
                static_cast<unsigned long long>(r.instantiateAllocations));
  std::printf("\n");
  for (const SizeResult& r : results) {
    double bytes = 0;
    for (double b : r.allocatedBytes) bytes += b;
    // Rows that allocated nothing in their timed frames get no line, so in the good case the list
    // is empty.
    if (bytes > 0)
      std::printf("  %dx%d%s: %.0f bytes allocated over %zu timed frames\n", r.size.width, r.size.height,
                  r.debris ? " debris" : "", bytes, r.allocatedBytes.size());
  }
}

}  // namespace

void printResults(const std::vector<SizeResult>& results, bool glCallsCounted) {
  bool allocationsVisible = false;
  // One row with a nonzero count is enough to show that the counter sees the plugin's heap, and it
  // then holds for the whole report. Without this, zeros in the timed frames could equally mean
  // that nothing was observed.
  for (const SizeResult& r : results) allocationsVisible = allocationsVisible || r.instantiateAllocations > 0;
  printHeading();
  for (const SizeResult& r : results) printRow(r, allocationsVisible, glCallsCounted);
  printUploadAndThroughput(results);
  printDebrisShares(results);
  std::printf("\n");
  printTextureMemory(results);
  if (allocationsVisible)
    printAllocations(results);
  else
    std::printf("heap allocs: n/a, instantiation showed no allocations, so the plugin's heap does not pass\n"
                "through this executable's operator new (a plugin with its own C++ runtime, as on Windows).\n");
  if (glCallsCounted) std::printf("GL calls: every GL call inside the plugin's process-frame call, median per frame.\n");
}

}  // namespace bench

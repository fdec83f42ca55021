# `cmake --graphviz=layers.dot build` draws the layers and the programs: the tests, the tools
# and the libraries of the system are left out, one file for the whole graph.
set(GRAPHVIZ_GRAPH_NAME "tarvino")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_INTERFACE_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^test-" "^gtest" "^gmock")

#pragma once

/// The processors this process may run on (its affinity mask, not every processor of the
/// machine), at least 1.
unsigned vratPocetProcesoru();

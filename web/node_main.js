// Appended to ragozo.js. Started by node as a script (`node ragozo.js`), the
// program runs at once in scripted mode: answers from standard input, texts
// to standard output, its status as the process's exit status. A page loads
// ragozo.js as a script and calls createRagozo() itself (page.js).
if (typeof module === 'object' && typeof require === 'function' && require.main === module) {
  const fs = require('fs');
  const path = require('path');
  // The code is handed over read from the file beside this one: the loader
  // would otherwise give node's fetch a file path, which fetch cannot load.
  createRagozo({ wasmBinary: fs.readFileSync(path.join(__dirname, 'ragozo.wasm')) })
    .then((program) => program.ccall('main', 'number', [], [], { async: true }))
    .then(
      (status) => {
        process.exitCode = status;
      },
      (error) => {
        // The program ends by exiting: an ExitStatus with the status.
        if (error && error.name === 'ExitStatus') {
          process.exitCode = error.status;
          return;
        }
        throw error;
      },
    );
}

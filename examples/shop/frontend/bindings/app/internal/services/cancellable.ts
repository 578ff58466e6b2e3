// Stand-in for the desktop runtime's CancellablePromise, which the example
// cannot load outside the app: a Promise whose work can be called off.

/** The reason a cancelled call rejects with. */
export class CancelError extends Error {
  constructor() {
    super('the call was cancelled')
    this.name = 'CancelError'
  }
}

/** A Promise with cancel(): a pending call rejects with CancelError, a
 * settled one stays as it is. */
export class CancellablePromise<T> extends Promise<T> {
  #cancel: () => void

  constructor(
    executor: (resolve: (value: T | PromiseLike<T>) => void, reject: (reason?: unknown) => void) => void,
  ) {
    let rejectIt: (reason?: unknown) => void = () => {}
    super((resolve, reject) => {
      rejectIt = reject
      executor(resolve, reject)
    })
    this.#cancel = () => rejectIt(new CancelError())
  }

  cancel(): void {
    this.#cancel()
  }

  /** The result of `work` as a CancellablePromise. */
  static from<T>(work: () => Promise<T>): CancellablePromise<T> {
    return new CancellablePromise<T>((resolve, reject) => {
      work().then(resolve, reject)
    })
  }
}

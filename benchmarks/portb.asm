; Port writes for the simulator speed comparison: port B's pins are all outputs and a count is written to the
; latch every few instructions, with a bit set and cleared in between; about 39 million instructions, ending
; at a GOTO to itself.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3
        endc
        org     0
        bsf     STATUS,RP0
        clrf    TRISB
        bcf     STATUS,RP0
        clrf    c1
        clrf    c2
        movlw   d'75'
        movwf   c3
write   movf    c1,w
        movwf   PORTB
        bsf     PORTB,7
        xorlw   0x55
        movwf   PORTB
        bcf     PORTB,0
        decfsz  c1,f
        goto    write
        decfsz  c2,f
        goto    write
        decfsz  c3,f
        goto    write
finish  goto    finish
        end

; Ports: latches written and read back through the pins, read-modify-write bit instructions, RB0 driven as an
; output with its rising edge setting INTF, port A's outputs (RA4, open drain, kept low).
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
count   equ     0x0C
sumb    equ     0x0D
suma    equ     0x0E
lastb   equ     0x0F
flags   equ     0x10
        org     0
        #include "preamble.inc"
        bsf     STATUS,RP0
        clrf    TRISA
        movlw   b'11011111'     ; INTEDG rising, timer 0 on the instruction clock
        movwf   OPTION_REG
        bcf     STATUS,RP0
        clrf    sumb
        clrf    suma
        clrf    count
loop    movf    count,w
        movwf   PORTB
        bsf     PORTB,7
        bcf     PORTB,0
        bsf     PORTB,0         ; a rising edge on RB0
        movf    PORTB,w
        addwf   sumb,f
        movf    count,w
        andlw   0x07
        movwf   PORTA
        incf    PORTA,f
        movf    PORTA,w
        addwf   suma,f
        decfsz  count,f
        goto    loop
        movf    INTCON,w
        movwf   flags
        bcf     INTCON,INTF
        movlw   0x05
        movwf   PORTB
        movf    PORTB,w
        movwf   lastb
        clrf    TMR0            ; timer 0 as both count it after a write
        nop
        nop
        nop
finish  goto    finish
        #include "eeprom64.inc"
        end
